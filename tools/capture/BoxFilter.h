#pragma once

#include <vector>

// Shrinks an RGB picture of width x height, both multiples of factor, to
// 1 / factor of its width and height: each pixel of shrunk is the mean of
// the factor x factor pixels it covers, rounded to the nearest level. A
// flat area keeps its colour exactly; an edge drawn at factor times the
// size gets the levels between its two sides.
void ShrinkByBoxFilter(const std::vector<unsigned char>& rgb, int width, int height, int factor,
                       std::vector<unsigned char>& shrunk);
