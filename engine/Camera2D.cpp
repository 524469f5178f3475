/*
 * Converts between world units and virtual screen pixels around a camera's position, and picks the
 * main camera for the static helpers. Cameras join a shared list when enabled and leave it when
 * disabled, so the main one is the earliest enabled that is still active. Without one, the helpers
 * use their own defaults.
 */
#include "engine/Camera2D.h"

#include <algorithm>
#include <vector>

#include "engine/Screen.h"

namespace engine {
namespace {
std::vector<Camera2D*>& Cameras()
{
    static std::vector<Camera2D*> cameras;
    return cameras;
}

Vec2 ToVirtual(Vec2 world, Vec2 centre, float ppu)
{
    // World y grows upwards and virtual y downwards, hence the minus. Centred on the origin with
    // ppu 100, world (1, 1) lands at (740, 260) on the 1280 × 720 screen.
    return {Screen::kVirtualWidth / 2 + (world.x - centre.x) * ppu, Screen::kVirtualHeight / 2 - (world.y - centre.y) * ppu};
}

Vec2 ToWorld(Vec2 v, Vec2 centre, float ppu)
{
    return {centre.x + (v.x - Screen::kVirtualWidth / 2) / ppu, centre.y - (v.y - Screen::kVirtualHeight / 2) / ppu};
}

float PpuFor(float orthographicSize)
{
    // Half the screen height over half the visible units: 360 / 1.8 gives 200. A zero or negative
    // size never reaches the division.
    return orthographicSize > 0 ? Screen::kVirtualHeight / 2 / orthographicSize : Camera2D::kPixelsPerUnit;
}
} // namespace

Vec2 Camera2D::position() const { return transform().position().XY(); }

float Camera2D::pixelsPerUnitOnScreen() const { return PpuFor(orthographicSize); }

Vec2 Camera2D::WorldToVirtual(Vec2 world) const { return ToVirtual(world, position(), pixelsPerUnitOnScreen()); }

Vec2 Camera2D::VirtualToWorld(Vec2 v) const { return ToWorld(v, position(), pixelsPerUnitOnScreen()); }

void Camera2D::OnEnable() { Cameras().push_back(this); }

void Camera2D::OnDisable() { std::erase(Cameras(), this); }

Camera2D* Camera2D::main()
{
    for (Camera2D* c : Cameras())
        if (c->isActiveAndEnabled()) return c;
    return nullptr;
}

Vec2 Camera2D::MainWorldToVirtual(Vec2 world)
{
    if (Camera2D* c = main()) return c->WorldToVirtual(world);
    return ToVirtual(world, {}, kPixelsPerUnit);
}

Vec2 Camera2D::MainVirtualToWorld(Vec2 v)
{
    if (Camera2D* c = main()) return c->VirtualToWorld(v);
    return ToWorld(v, {}, kPixelsPerUnit);
}

float Camera2D::MainPixelsPerUnit()
{
    if (Camera2D* c = main()) return c->pixelsPerUnitOnScreen();
    return kPixelsPerUnit;
}

Color Camera2D::MainBackground()
{
    if (Camera2D* c = main()) return c->backgroundColor;
    return {0, 0, 0, 1};
}

} // namespace engine
