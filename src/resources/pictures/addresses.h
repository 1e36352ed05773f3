#pragma once

// The fixed addresses of the product information window's two links. The
// link pictures show them, so they are drawn from here, below the window.
namespace resources {

inline constexpr char kMakerAddress[] = "https://www.example.org/";          // link 1
inline constexpr char kProgramAddress[] = "https://www.example.org/tintelo/"; // link 2

} // namespace resources
