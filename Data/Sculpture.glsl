// The sculpture's size. Both scene stages begin with this file, and the
// scene reads the same values to bound its march, so a change here moves
// the sculpture and its bounds together. One declaration a line, in this
// form only; anything else stops the scene from loading, with the line.
const float kSkinRadius = 1.32;  // the sphere that rounds the cube off
const float kSlabThrow = 0.3;    // how far the slabs slide at "Slashes" 1
