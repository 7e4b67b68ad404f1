/*
 * Supplies the art writers as functions that write nothing and return true, plus a mockup that is
 * a blank 10 x 10 canvas.
 */
#include "tools/assetgen/Art.h"
bool WriteBackgrounds(AssetOutput&) {
    return true;
}
bool WriteButtons(AssetOutput&) {
    return true;
}
bool WriteGameButtons(AssetOutput&) {
    return true;
}
bool WriteDigits(AssetOutput&) {
    return true;
}
bool WriteIntro(AssetOutput&) {
    return true;
}
bool WriteIcon(AssetOutput&) {
    return true;
}
std::unique_ptr<Canvas> ComposeMockup(int) {
    return std::make_unique<Canvas>(10, 10);
}
