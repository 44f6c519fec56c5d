// The screen's post-processing in one pass: bloom, then colour adjustments, then the vignette. Effects
// that are off keep their neutral values, which leave the picture as it was.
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
precision mediump float;
uniform sampler2D uMainTex;
uniform float uTexelX;
uniform float uTexelY;
uniform float uExposure;
uniform float uContrast;
uniform vec4 uColorFilter;
uniform float uHueShift;
uniform float uSaturation;
uniform vec4 uVignetteColor;
uniform float uVignetteX;
uniform float uVignetteY;
uniform float uVignetteIntensity;
uniform float uVignetteSmoothness;
uniform float uBloomThreshold;
uniform float uBloomIntensity;
uniform float uBloomScatter;
uniform vec4 uBloomTint;
in vec2 vTexCoord;
out vec4 fragColor;

vec3 Bright(vec2 uv) {
    vec3 c = texture(uMainTex, uv).rgb;
    return max(c - vec3(uBloomThreshold), vec3(0.0));
}

vec3 ShiftHue(vec3 c, float degrees) {
    // Rodrigues' rotation about the grey axis.
    float angle = radians(degrees);
    vec3 k = vec3(0.57735);
    float cosine = cos(angle);
    return c * cosine + cross(k, c) * sin(angle) + k * dot(k, c) * (1.0 - cosine);
}

void main() {
    vec3 c = texture(uMainTex, vTexCoord).rgb;
    if (uBloomIntensity > 0.0) {
        vec2 reach = vec2(uTexelX, uTexelY) * (2.0 + 14.0 * uBloomScatter);
        vec3 glow = Bright(vTexCoord);
        for (int i = 0; i < 8; ++i) {
            float a = float(i) * 0.785398;
            vec2 offset = vec2(cos(a), sin(a)) * reach;
            glow += Bright(vTexCoord + offset) + Bright(vTexCoord + offset * 0.5);
        }
        c += glow / 17.0 * uBloomIntensity * uBloomTint.rgb;
    }
    c *= exp2(uExposure);
    c = (c - 0.5) * (1.0 + uContrast / 100.0) + 0.5;
    c *= uColorFilter.rgb;
    if (uHueShift != 0.0) {
        c = ShiftHue(c, uHueShift);
    }
    float grey = dot(c, vec3(0.2126, 0.7152, 0.0722));
    c = mix(vec3(grey), c, 1.0 + uSaturation / 100.0);
    if (uVignetteIntensity > 0.0) {
        float d = distance(vTexCoord, vec2(uVignetteX, uVignetteY)) * 1.41421;
        float inner = 1.0 - uVignetteIntensity;
        float shade = smoothstep(inner, inner + max(uVignetteSmoothness, 0.001), d) * uVignetteIntensity;
        c = mix(c, uVignetteColor.rgb, clamp(shade, 0.0, 1.0));
    }
    fragColor = vec4(clamp(c, 0.0, 1.0), 1.0);
}
#endif
