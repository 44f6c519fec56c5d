// Unlit surfaces, sprites and meshes alike: the main texture tinted by the material's colour and by the
// vertex colours, which carry each sprite's colour.
#ifdef VERTEX
uniform mat4 uTransform;
in vec3 aPosition;
in vec2 aTexCoord;
in vec4 aColor;
out vec2 vTexCoord;
out vec4 vColor;
void main() {
    vTexCoord = aTexCoord;
    vColor = aColor;
    gl_Position = uTransform * vec4(aPosition, 1.0);
}
#endif
#ifdef FRAGMENT
precision mediump float;
uniform sampler2D uMainTex;
uniform vec4 uColor;
in vec2 vTexCoord;
in vec4 vColor;
out vec4 fragColor;
void main() {
    fragColor = texture(uMainTex, vTexCoord) * uColor * vColor;
}
#endif
