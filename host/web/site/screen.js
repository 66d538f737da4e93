// The device screen the game lays itself out for, and the art package that serves
// it. The game picks its design size and art folders from this frame by the
// nearest aspect ratio of its launch table (app/launch_tables.cpp); the page must
// pick the same art, so it walks the same table with the same arithmetic.
"use strict";

const GlyphScreen = (() => {
  // The launch table's ratios in their canonical order, with the package of their folders.
  const RATIOS = [
    [15, 9, "phone"], [16, 9, "phone"], [17, 10, "phone"], [16, 10, "phone"], [3, 2, "phone"],
    [4, 3, "tablet"],
  ];
  // Portrait shapes the art is drawn for: tablets 3:4 to phones 9:21.
  const WIDEST = 3 / 4, TALLEST = 9 / 21;

  // The window's shape held within the shapes the art serves, in device pixels.
  function frame(cssWidth, cssHeight, pixelRatio) {
    const width = Math.max(1, Math.floor(cssWidth * pixelRatio));
    const height = Math.max(1, Math.floor(cssHeight * pixelRatio));
    const shape = width / height;
    if (shape > WIDEST) return { width: Math.max(1, Math.floor(height * WIDEST)), height };
    if (shape < TALLEST) return { width, height: Math.max(1, Math.floor(width / TALLEST)) };
    return { width, height };
  }

  // Single-precision distances, exact integer matches first, ties to the earlier entry.
  function artPackage(width, height) {
    const f = Math.fround;
    const a = f(width / height), b = f(height / width);
    let best = null, bestDistance = 3.4028235e38;
    for (const [n, d, art] of RATIOS) {
      if (n * height === d * width || n * width === d * height) return art;
      const r = f(n / d);
      const distance = Math.min(f(Math.abs(a - r)), f(Math.abs(b - r)));
      if (distance < bestDistance) {
        bestDistance = distance;
        best = art;
      }
    }
    return best;
  }

  return { frame, artPackage };
})();
