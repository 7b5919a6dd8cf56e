#include "tools/assetgen/Canvas.h"
#include "tools/assetgen/Skin.h"

namespace assetgen {

// A pointing hand: raised index finger, three folded fingers, palm and thumb, white with a black
// outline on a clear ground.
Image PaintHandCursor() {
    Image image(32, 32, Rgba{0, 0, 0, 0});
    const float fx = HandHotSpotX + 0.5f;
    Distance hand = Capsule(fx, HandHotSpotY + 2.0f, fx, 17, 2.2f);
    for (int i = 0; i < 3; ++i) {
        const float x = fx + 4.3f + 3.9f * i;
        hand = Union(hand, Capsule(x, 12.5f + 0.6f * i, x, 18, 2.0f));
    }
    hand = Union(hand, RoundedBox(fx - 2.2f, 15, fx + 14.5f, 28.5f, 4));
    hand = Union(hand, Capsule(fx - 6.0f, 15.5f, fx - 1.0f, 22.5f, 2.1f));
    Fill(
        image, [hand](float x, float y) { return hand(x, y) - 1.0f; }, Solid(Rgba{0, 0, 0, 255}), 0.8f);
    Fill(image, hand, Solid(Rgba{255, 255, 255, 255}), 0.8f);
    // Knuckle lines.
    for (int i = 0; i < 3; ++i) {
        const float x = fx + 2.25f + 3.9f * i;
        Fill(image, Capsule(x, 16.5f, x, 18.5f, 0.45f), Solid(Rgba{0, 0, 0, 255}), 0.8f);
    }
    return image;
}

} // namespace assetgen
