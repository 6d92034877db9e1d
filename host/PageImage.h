#pragma once

#include <string>

namespace host {

// A small PNG for the sample document's page number n (from 1): a tinted
// page with a frame and n bars, so that the pages tell apart at a glance.
std::string pageImagePng(int n, int width, int height);

}  // namespace host
