#pragma once

class RecordReader;
class RecordWriter;
class TQShape;

// A shape's own record: the fields every shape has, then the lines, balloon, alignment and font
// of a text, or the picture and its transparency flag of a picture. Reading overwrites the
// fields of a shape its constructor has filled; it fails on a short file, a bitmap that is not a
// BMP, an enumeration value the program does not know, and a kind field that is not the
// shape's own kind. Fields read before a failure keep their new values.
bool QRead(RecordReader& QFileStream, TQShape& Shape);
bool QWrite(RecordWriter& QFileStream, const TQShape& Shape);
