#version 120

// The interpolated vertex colour, untextured.
void main()
{
    gl_FragColor = gl_Color;
}
