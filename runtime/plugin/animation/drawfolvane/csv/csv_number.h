#pragma once
// The number of one CSV field: strtod in the "C" locale, rounded to float.
// The quick reading takes the decimals files hold and gives the same float
// in integer steps only; everything else goes to strtod.
namespace XYPictureDomain {

// The reference: strtod of the NUL-ended field in the "C" locale, then float.
float CsvReferenceNumber(const char *field);

// What CsvReferenceNumber gives, for a field of blanks, a sign and a decimal
// (at most 19 significant digits with at most one point, then an optional
// exponent) whose float is normal or zero; false for any other field, left to
// the reference: longer digit strings, values a hair from the midpoint of two
// floats, denormals, overflow, hexadecimal numbers, infinities, NaNs, no
// number at all. Reads the field up to the first byte that is no part of such
// a number.
bool CsvQuickNumber(const char *field, float &out);

// The field's number: the quick reading, or the reference where it declines.
float CsvFieldNumber(const char *field);

} // namespace XYPictureDomain
