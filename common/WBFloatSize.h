#pragma once

// Height first, then width: a page 800 wide and 600 high is (600, 800).
struct WBFloatSize {
    float height;
    float width;
};
