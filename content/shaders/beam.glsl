// The lamp's beam: the sprite's picture, faded by the effect's alpha so that it can breathe with the lamp.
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
uniform float _Alpha;
in vec2 vTexCoord;
in vec4 vColor;
out vec4 fragColor;
void main() {
    vec4 colour = texture(uMainTex, vTexCoord) * uColor * vColor;
    fragColor = vec4(colour.rgb, colour.a * _Alpha);
}
#endif
