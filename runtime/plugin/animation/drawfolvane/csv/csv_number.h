#pragma once
// The number of one CSV field: strtod in the "C" locale, rounded to float.
// The quick reading takes the decimals files hold and gives the same float;
// everything else goes to strtod.
namespace XYPictureDomain {

// The reference: strtod of the NUL-ended field in the "C" locale, then float.
float CsvReferenceNumber(const char *field);

// What CsvReferenceNumber gives, for a field of blanks, a sign and a decimal
// (digits with at most one point, then an optional exponent) within the
// double range; false for any other field, left to the reference:
// hexadecimal numbers, infinities, NaNs, no number at all. Reads the field up
// to the first byte that is no part of such a number.
bool CsvQuickNumber(const char *field, float &out);

// The field's number: the quick reading, or the reference where it declines.
float CsvFieldNumber(const char *field);

} // namespace XYPictureDomain
