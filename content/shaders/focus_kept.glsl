// A sprite out of focus drawn from a kept copy of its blurred pixels, made by the focus blur with nothing
// blended: each pixel reads the copy's texel under it, so that the sprite shows as the blur drew it. The
// copy's lower left lies at `uOrigin` on the screen picture.
#ifdef FRAGMENT
// Full precision: a screen picture may be taller than half precision counts in whole pixels.
precision highp float;
// Clear where the blur would be: where no texel of the sprite's texture within the radius shows.
#pragma clear_where_texture_is_clear_within uBlur
uniform sampler2D uKept;
uniform float uOriginX;
uniform float uOriginY;
out vec4 fragColor;

void main() {
    ivec2 pixel = ivec2(gl_FragCoord.xy) - ivec2(int(uOriginX), int(uOriginY));
    fragColor = texelFetch(uKept, pixel, 0);
}
#endif
