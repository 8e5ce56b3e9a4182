 this is no shader {{ gl_Position = ;
