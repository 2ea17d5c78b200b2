Actor["Vexa"]={["IsActive"]=true,["Mood"]="brave"};
Variable["cs"]="cs_ch0/Intro";
Variable["Count"]=7;
Item["ch0/q1"]={["State"]="grantable",["Entry_2_State"]="success"};
