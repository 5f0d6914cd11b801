#pragma once
// Writing a value into a variable as the free curve does for its outputs.
namespace XYPictureDomain {

// As a real, else as an integer truncated toward zero; false when neither
// write was taken (or the value has no integer truncation).
bool writeRealOrInteger(int id, float value);

} // namespace XYPictureDomain
