#pragma once

namespace engine {

// The shared stand-in shapes, in the sizes every engine user expects: unit cube,
// sphere of diameter 1, capsule and cylinder 1 wide and 2 tall (along y),
// plane of 10x10 in x/z facing up, quad of 1x1 in x/y facing -z.
enum class PrimitiveType { Cube, Sphere, Capsule, Cylinder, Plane, Quad };

}  // namespace engine
