/*
 * Supplies small inline value types with component-wise arithmetic and exact float equality, plus
 * scalar interpolation and clamping. Operators return new values and leave their operands
 * untouched.
 */
#pragma once
// Small value types shared by the whole engine: points, colours, rectangles.
#include <cmath>
#include <cstdint>

namespace engine {

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float ax, float ay) : x(ax), y(ay) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr bool operator==(const Vec2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float ax, float ay, float az = 0) : x(ax), y(ay), z(az) {}
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr bool operator==(const Vec3&) const = default;
    constexpr Vec2 XY() const { return {x, y}; }
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    static Vec3 MoveTowards(Vec3 from, Vec3 to, float maxStep)
    {
        Vec3 d = to - from;
        float len = d.Length();
        // A target within reach is returned exactly, so comparing with == works on arrival: from 0
        // to 10 in steps of 4 gives 4, 8, 10. The zero test prevents a division by zero when
        // maxStep is negative.
        if (len <= maxStep || len == 0) return to;
        return from + d * (maxStep / len);
    }
};

struct Color {
    // Components in 0..1 like the tint values the game names.
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float ar, float ag, float ab, float aa = 1) : r(ar), g(ag), b(ab), a(aa) {}
    // Channels are scaled, not clamped: 51 becomes 0.2, and 510 becomes 2.
    static constexpr Color Rgb255(int r, int g, int b, int a = 255)
    {
        return {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
    }
    constexpr bool operator==(const Color&) const = default;
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
};

struct Rect {
    float x = 0, y = 0, w = 0, h = 0;  // x, y = left, top (UI) or left, bottom (world)
    // Half-open: with x = 0 and w = 10, 0 is inside and 10 is not, so a point on the edge shared
    // by two adjoining rectangles belongs to one of them. Zero width or height contains nothing.
    constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
    constexpr bool operator==(const Rect&) const = default;
    // The smallest rectangle holding both.
    constexpr Rect Union(const Rect& o) const
    {
        // Works on edges, then converts back to a size: x 0, w 10 joined with x 5, w 10 gives x 0,
        // w 15. An empty rectangle still counts by its position, so joining a default one pulls in
        // the origin.
        const float x0 = x < o.x ? x : o.x, y0 = y < o.y ? y : o.y;
        const float x1 = x + w > o.x + o.w ? x + w : o.x + o.w, y1 = y + h > o.y + o.h ? y + h : o.y + o.h;
        return {x0, y0, x1 - x0, y1 - y0};
    }
};

// Extrapolates when t leaves 0..1: Lerp(10, 20, 1.5) is 25.
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Clamp01(float v) { return Clamp(v, 0.f, 1.f); }

} // namespace engine
