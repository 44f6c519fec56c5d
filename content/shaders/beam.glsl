// The lamp's beam: the sprite's picture, faded by the effect's alpha so that it can breathe with the lamp.
#ifdef FRAGMENT
precision mediump float;
// Its alpha is the texture's times the colours': clear where the texture is.
#pragma clear_where_texture_is_clear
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
