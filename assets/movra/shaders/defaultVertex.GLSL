#version 120

// Passes the fixed-function transform, colour and first texture coordinate through.
void main()
{
    gl_Position = ftransform();
    gl_FrontColor = gl_Color;
    gl_TexCoord[0] = gl_MultiTexCoord0;
}
