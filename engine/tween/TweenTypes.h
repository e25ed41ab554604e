#pragma once
// Small vocabulary shared by tweens, sequences and the modules that add tween
// targets of their own.

namespace engine {

// How a tween with several loops starts each new loop: from the start again,
// back and forth, or carrying on from where the last loop ended.
enum class LoopType { Restart, Yoyo, Incremental };

// Rotations: Fast turns the shortest way to the end orientation; FastBeyond360
// interpolates the Euler angles as given, so (0, 3600, 0) spins ten times.
enum class RotateMode { Fast, FastBeyond360 };

// Property ids: a tween that starts on the same target and property as a running
// one replaces it. Modules pick ids for their own targets from FirstCustom up.
struct TweenProperty {
    static constexpr int None = 0;      // never replaces anything
    static constexpr int Position = 1;  // world or local position, paths, shakes
    static constexpr int Rotation = 2;
    static constexpr int Scale = 3;  // scale and punch scale
    static constexpr int AnchorPos = 4;
    static constexpr int Color = 5;  // colour and fade: both drive the alpha
    static constexpr int Fill = 6;
    static constexpr int Width = 7;
    static constexpr int ClearColor = 8;
    static constexpr int FirstCustom = 100;
};

}  // namespace engine
