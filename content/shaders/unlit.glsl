// Unlit surfaces, sprites and meshes alike: the main texture tinted by the material's colour and by the
// vertex colours, which carry each sprite's colour.
#ifdef FRAGMENT
precision mediump float;
// Its alpha is the texture's times the colours': clear where the texture is.
#pragma clear_where_texture_is_clear
uniform sampler2D uMainTex;
uniform vec4 uColor;
in vec2 vTexCoord;
in vec4 vColor;
out vec4 fragColor;
void main() {
    fragColor = texture(uMainTex, vTexCoord) * uColor * vColor;
}
#endif
