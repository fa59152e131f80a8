#pragma once
// The test package file (".tst"): a plain run of 280-byte records, no header,
// no trailer, read and written by every installation of the program, so its
// bytes are fixed to the last one. Results files (".wnk") begin with the same
// records and add their own (types 9 and 10).
//
// Packages are built and read in memory: a file appears under its name only
// when it is complete, and a file being read is checked whole before anything
// is taken from it.
#include <QByteArray>
#include <QList>
#include <QString>

namespace orbik {

inline constexpr int kPackageRecordSize = 280;
inline constexpr int kPackageTextSize = 255;
// The field separator inside a record's text.
inline const QString kFieldSeparator = QStringLiteral("|||");
// What a type-5 record holds in place of an empty level, description or password.
inline const QString kEmptyPlaceholder = QStringLiteral(" ");
// Question pictures are bitmaps of at most 300 kB.
inline constexpr qsizetype kMaxPictureBytes = 307200;
// A package is refused beyond this size: far above any real test (hundreds of
// the largest pictures), low enough to be read into memory.
inline constexpr qsizetype kMaxPackageBytes = qsizetype{256} * 1024 * 1024;

namespace record {
inline constexpr int kSection = 1;
inline constexpr int kAuthor = 2;
inline constexpr int kCriterion = 3;
inline constexpr int kKeywordCell = 4;
inline constexpr int kTest = 5;
inline constexpr int kQuestion = 6;
inline constexpr int kAnswer = 7;
inline constexpr int kPicture = 8;
inline constexpr int kUser = 9;     // results files only
inline constexpr int kResult = 10;  // results files only
}  // namespace record

// One record. Layout (little-endian): 0 type, 1 text length, 2..256 text,
// 257..263 padding, 264..271 `Value` (IEEE double), 272 `Flag`, 273 padding,
// 274..275 `Number` (signed 16 bits), 276..279 padding. Padding and unused
// text bytes are written as zeros and ignored when read.
struct PackageRecord {
  quint8 RecordType = 0;
  QByteArray Text;  // code page 1250 bytes (picture bytes for type 8), at most 255
  double Value = 0;
  quint8 Flag = 0;
  qint16 Number = 0;

  // The text in Unicode.
  QString text() const;
};

// The 280 bytes of a record; a longer text is cut to its first 255 bytes.
QByteArray EncodeRecord(const PackageRecord& r);
// The record in the first 280 bytes of `bytes` (which must hold them).
PackageRecord DecodeRecord(const char* bytes);

// Field n (from 1) of a multi-field text, as every installation reads it:
// field 1 is the text before the first separator (empty without one); field
// n >= 2 runs from separator n-1 to separator n, or to the end without one;
// a text without separators is, as field n >= 2, the whole text. Separators
// are found at every position, overlapping ones included, so a value that
// touches a separator with a "|" is misread.
QString FieldOf(int n, const QString& text);
// Joins values so that FieldOf reads each one back: a value loses the "|"
// that would run into a separator (at its ends) and "|||" inside becomes "||".
// An empty value after the first with a non-empty one after it is not read
// back: its two separators run into one another.
QString JoinFields(const QStringList& values);
// The value as JoinFields writes it.
QString FieldSafe(const QString& value);

// A package being written, in memory.
class PackageWriter {
 public:
  // Appends one record; numbers beyond the field's range are held at its ends.
  void AppendRecord(int recordType, const QString& text, int number, int flag, double value);
  void AppendRaw(int recordType, const QByteArray& text, int number, int flag, double value);
  // Appends a picture as its run of type-8 records: consecutive 255-byte
  // pieces (the last one shorter), each numbered with the question's number.
  void AppendPicture(int questionNr, const QByteArray& picture);

  const QByteArray& bytes() const { return bytes_; }
  int count() const { return static_cast<int>(bytes_.size() / kPackageRecordSize); }

 private:
  QByteArray bytes_;
};

// True when a package can be written at `path`: its folder takes a new file
// and the path is no folder. Nothing at `path` changes.
bool CreatePackageFile(const QString& path);
// Writes the package whole through a temporary file renamed into place; on
// failure an existing file at `path` stays as it was.
bool SavePackageFile(const QString& path, const QByteArray& bytes);

// False when the file name part of the path holds any of * ? / > < | or a
// double quotation mark (the folders of a path are not names to check).
bool IsValidFileName(const QString& path);
// The path with ".tst" appended unless it already ends so, in any case.
QString WithPackageExtension(const QString& path, const QString& extension = QStringLiteral(".tst"));

// The records of a package file read whole into memory.
class Package {
 public:
  enum class Load { Ok, Missing, Unreadable, BadSize };
  // Reads the file; the records are there only when the result is Ok (size a
  // non-zero multiple of 280, at most kMaxPackageBytes).
  Load Read(const QString& path);
  // From bytes already in memory (the same size rule).
  Load FromBytes(const QByteArray& bytes);

  const QList<PackageRecord>& records() const { return records_; }
  // The first record of the type, or an empty record (type 0) when none.
  PackageRecord First(int recordType) const;
  int Count(int recordType) const;

 private:
  QList<PackageRecord> records_;
};

// The first record of the type in the file: an empty record (type 0, empty
// text, zeros) when there is none or the file cannot be read.
PackageRecord FirstRecord(const QString& path, int recordType);
// The first record of each of the types, in one reading of the file that
// stops once all are found; a type without a record gets an empty record.
QList<PackageRecord> FirstRecords(const QString& path, const QList<int>& recordTypes);

// Why a package cannot become a test; Ok when it can.
enum class PackageFault {
  Ok,
  UnknownType,      // a record type outside 1..10
  NotANumber,       // a value that is no finite number
  NoTest,           // no type-5 record, more than one, or one without a name
  BadTest,          // unknown kind or security level, time out of range, a malformed stored password
  BadCriterion,     // a percent outside 0..100 or twice, a grade symbol longer than two characters
  BadQuestion,      // level outside 1..5, negative number, weight out of range, a number twice (but in crosswords)
  BadAnswer,        // an answer before any question, a mark other than 0/1, a negative number
  BadKeywordCell,   // a letter number outside 1..15 or twice, a position that is no grid cell text
  ControlCharacter, // a control character in a one-line field, or one other than line breaks and tabs in a text
};
// Checks every record a test import uses. Pictures are not checked here: a
// picture that is no bitmap is dropped alone (PictureRuns).
PackageFault CheckTestPackage(const Package& package);

// The pictures of a package: each run of consecutive type-8 records with the
// same number, rebuilt. Runs that are no bitmap (or too large) are left out
// and counted in `dropped`.
struct PictureRun {
  int Number = 0;
  QByteArray Bytes;
};
QList<PictureRun> PictureRuns(const Package& package, int* dropped = nullptr);

// True when the bytes are a Windows bitmap file whose headers hold together
// (signature, header size, planes, bit depth, compression, dimensions, and
// pixel data inside the file).
bool IsBitmapFile(const QByteArray& bytes);
// True for the stored form of a password (25 characters: "1" and base64).
bool IsStoredFormShape(const QString& text);

}  // namespace orbik
