Actor["Vexa"]=nil; Actor[1]=5; Item["ch0/q1"]=7; Variable["f"]=0/0; Variable["m"]=(-9223372036854775807-1); Variable["s"]="\0\255"
