#pragma once

// The codec's own failure texts; the loader shows the user its general message instead.
namespace PcxErrors {
inline constexpr char IllegalIdentification[] = "Illegal identification byte in PCX file header";
inline constexpr char UnsupportedVersion[] = "Only PC Paintbrush (plus) V3.0 and higher are supported";
inline constexpr char IllegalWidth[] = "Illegal width entry in PCX file header";
inline constexpr char IllegalHeight[] = "Illegal height entry in PCX file header";
inline constexpr char WidthTooLarge[] = "Width of PCX image is too large to handle";
inline constexpr char UnsupportedFormat[] = "Unsupported PCX format";
inline constexpr char InvalidPaletteSignature[] = "Invalid palette signature found";
inline constexpr char BitmapEmpty[] = "The bitmap is empty";
// A file too short to hold its header or its palette record.
inline constexpr char StreamReadError[] = "Stream read error";
// Data that even at the longest runs cannot fill the picture the header declares.
inline constexpr char DataTooShort[] = "PCX data are too short for the picture";
inline constexpr char OutOfMemory[] = "Not enough memory for the PCX image";
// A picture whose size does not fit the header's 16-bit words.
inline constexpr char BitmapTooLarge[] = "The bitmap is too large for a PCX file";
} // namespace PcxErrors
