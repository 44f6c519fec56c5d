// The screen's post-processing in one pass: bloom, then colour adjustments, then the vignette. Neutral
// values leave the picture as it was. The bloom's light is gathered first, on a picture of half the
// screen's size (BLOOM_GATHER), and the pass adds it, filtered up to the screen's size: the light is soft,
// and gathering it for a quarter of the pixels costs a quarter as much.
#ifdef VERTEX
uniform mat4 uTransform;
in vec3 aPosition;
in vec2 aTexCoord;
out vec2 vTexCoord;
void main() {
    vTexCoord = aTexCoord;
    gl_Position = uTransform * vec4(aPosition, 1.0);
}
#endif
#ifdef FRAGMENT
// Each effect is built in only where it is on (BLOOM, HUE_SHIFT, VIGNETTE), and what depends on the
// settings alone (the exposure's scale, the hue's rotation, the bloom's directions) is worked out once,
// not for every pixel: the pass runs over every pixel that changes.
precision mediump float;
uniform sampler2D uMainTex;
uniform float uTexelX;
uniform float uTexelY;
uniform float uExposureScale;
uniform float uContrast;
uniform vec4 uColorFilter;
uniform float uHueCos;
uniform float uHueSin;
uniform float uSaturation;
uniform vec4 uVignetteColor;
uniform float uVignetteX;
uniform float uVignetteY;
uniform float uVignetteIntensity;
uniform float uVignetteSmoothness;
// The painting the vignette is measured over, in pixels: its lower left corner and one over its size. It
// may run past the screen, whose part of it alone the pass shades.
uniform float uAreaX;
uniform float uAreaY;
uniform float uAreaScaleX;
uniform float uAreaScaleY;
uniform float uBloomThreshold;
uniform float uBloomIntensity;
uniform float uBloomScatter;
uniform vec4 uBloomTint;
in vec2 vTexCoord;
out vec4 fragColor;

#ifdef BLOOM
// The light gathered around each pixel, on average, before its intensity and tint.
uniform sampler2D uBloomTex;
#endif

#ifdef BLOOM_GATHER
vec3 Bright(vec2 uv) {
    vec3 c = texture(uMainTex, uv).rgb;
    return max(c - vec3(uBloomThreshold), vec3(0.0));
}

// Eight directions an eighth of a turn apart, from +x.
const vec2 Directions[8] = vec2[8](vec2(1.0, 0.0), vec2(0.7071068, 0.7071068), vec2(0.0, 1.0),
                                   vec2(-0.7071068, 0.7071068), vec2(-1.0, 0.0), vec2(-0.7071068, -0.7071068),
                                   vec2(0.0, -1.0), vec2(0.7071068, -0.7071068));
#endif

#ifdef HUE_SHIFT
vec3 ShiftHue(vec3 c) {
    // Rodrigues' rotation about the grey axis.
    vec3 k = vec3(0.57735);
    return c * uHueCos + cross(k, c) * uHueSin + k * dot(k, c) * (1.0 - uHueCos);
}
#endif

#ifdef BLOOM_GATHER
void main() {
    vec2 reach = vec2(uTexelX, uTexelY) * (2.0 + 14.0 * uBloomScatter);
    vec3 glow = Bright(vTexCoord);
    for (int i = 0; i < 8; ++i) {
        vec2 offset = Directions[i] * reach;
        glow += Bright(vTexCoord + offset) + Bright(vTexCoord + offset * 0.5);
    }
    fragColor = vec4(glow / 17.0, 1.0);
}
#else
void main() {
    // The pass draws the picture one to one, so a pixel's own colour is read whole, not filtered.
    vec3 c = texelFetch(uMainTex, ivec2(gl_FragCoord.xy), 0).rgb;
#ifdef BLOOM
    c += texture(uBloomTex, vTexCoord).rgb * uBloomIntensity * uBloomTint.rgb;
#endif
    c *= uExposureScale;
    c = (c - 0.5) * (1.0 + uContrast / 100.0) + 0.5;
    c *= uColorFilter.rgb;
#ifdef HUE_SHIFT
    c = ShiftHue(c);
#endif
    float grey = dot(c, vec3(0.2126, 0.7152, 0.0722));
    c = mix(vec3(grey), c, 1.0 + uSaturation / 100.0);
#ifdef VIGNETTE
    vec2 within = (gl_FragCoord.xy - vec2(uAreaX, uAreaY)) * vec2(uAreaScaleX, uAreaScaleY);
    float d = distance(within, vec2(uVignetteX, uVignetteY)) * 1.41421;
    float inner = 1.0 - uVignetteIntensity;
    float shade = smoothstep(inner, inner + max(uVignetteSmoothness, 0.001), d) * uVignetteIntensity;
    c = mix(c, uVignetteColor.rgb, clamp(shade, 0.0, 1.0));
#endif
    fragColor = vec4(clamp(c, 0.0, 1.0), 1.0);
}
#endif
#endif
