// The gate's light: the picture in the ending's glow colour ("_Emmision", its alpha in "_ExtraAlpha"),
// breathing with the hum's beat ("_beat", 0 to 2).
#ifdef FRAGMENT
precision mediump float;
// Its alpha is the texture's times the colours': clear where the texture is.
#pragma clear_where_texture_is_clear
uniform sampler2D uMainTex;
uniform vec4 uColor;
uniform vec4 _Emmision;
uniform float _ExtraAlpha;
uniform float _beat;
in vec2 vTexCoord;
in vec4 vColor;
out vec4 fragColor;
void main() {
    vec4 colour = texture(uMainTex, vTexCoord) * uColor * vColor;
    float breath = 0.8 + 0.1 * _beat;
    fragColor = vec4(colour.rgb * _Emmision.rgb, colour.a * _ExtraAlpha * breath);
}
#endif
