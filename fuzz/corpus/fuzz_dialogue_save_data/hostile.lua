Variable["a"]=1; os.exit(1)
LoadLocation("x")
