// Unlit surfaces out of focus: the main texture averaged over a disc `uBlur` pixels of the screen across
// its radius, then tinted as the unlit shader tints. The disc is measured on the screen, whatever the
// sprite's scale: the centre, and eight samples on each of two rings, at the radius and at half of it.
// Colours are averaged weighted by their opacity, so clear texels add no dark fringe.
#ifdef FRAGMENT
// Full precision: at half precision the offsets into a picture 1560 texels tall round to most of a texel,
// so that the blur comes out shorter up and down than across, and differs with the picture's size.
precision highp float;
// Clear where no texel within the radius shows.
#pragma clear_where_texture_is_clear_within uBlur
uniform sampler2D uMainTex;
uniform vec4 uColor;
uniform float uBlur;
in vec2 vTexCoord;
in vec4 vColor;
out vec4 fragColor;

vec4 Weighted(vec2 uv) {
    vec4 c = texture(uMainTex, uv);
    return vec4(c.rgb * c.a, c.a);
}

void main() {
    // How far across the texture one pixel to the right and one pixel up reach, scaled to the radius.
    vec2 across = dFdx(vTexCoord) * uBlur;
    vec2 up = dFdy(vTexCoord) * uBlur;
    vec4 sum = Weighted(vTexCoord);
    for (int i = 0; i < 8; ++i) {
        float a = float(i) * 0.785398;
        vec2 offset = across * cos(a) + up * sin(a);
        sum += Weighted(vTexCoord + offset) + Weighted(vTexCoord + offset * 0.5);
    }
    sum /= 17.0;
    vec4 c = sum.a > 0.0 ? vec4(sum.rgb / sum.a, sum.a) : vec4(0.0);
    fragColor = c * uColor * vColor;
}
#endif
