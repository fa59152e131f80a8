/*
 * Turns test packages into bytes and back, and decides whether what was read may be used.
 * PackageWriter lays records end to end in one buffer, which SavePackageFile puts on disk through
 * a temporary file. Package::Read takes a file into memory and hands it to FromBytes, which cuts
 * it into PackageRecords without judging their content. That judgement is separate:
 * CheckTestPackage goes through the records once in file order and stops at the first fault, and
 * PictureRuns joins the picture pieces and drops the bad ones. FirstRecord and FirstRecords skip
 * all this and read a file record by record.
 */
#include "exchange/package.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "store/rows.h"
#include "text/cp1250.h"
#include "text/textrules.h"

namespace orbik {
namespace {

// The type (byte 0) and the text length (byte 1) have no constant. The longest text ends at 2 +
// 255 = 257, so it never reaches the value at 264.
constexpr int kTextOffset = 2;
constexpr int kValueOffset = 264;
constexpr int kFlagOffset = 272;
constexpr int kNumberOffset = 274;

// Shifting instead of copying memory keeps the file's byte order the same on any processor: 280
// (0x0118) in two bytes is written as 0x18, 0x01.
void PutLe(char* at, quint64 v, int bytes) {
  for (int i = 0; i < bytes; ++i) at[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

quint64 GetLe(const char* at, int bytes) {
  quint64 v = 0;
  // The cast to unsigned char matters: where char is signed, a byte of 0xFF would widen to all
  // ones and overwrite every higher byte of the result.
  for (int i = 0; i < bytes; ++i) v |= quint64{static_cast<unsigned char>(at[i])} << (8 * i);
  return v;
}

// These readers check no bounds; the caller must know that the bytes from `at` on exist, as
// IsBitmapFile does by testing the size first.
quint32 U32(const QByteArray& b, int at) { return static_cast<quint32>(GetLe(b.constData() + at, 4)); }
quint16 U16(const QByteArray& b, int at) { return static_cast<quint16>(GetLe(b.constData() + at, 2)); }
qint32 I32(const QByteArray& b, int at) { return static_cast<qint32>(U32(b, at)); }

// Clamped because a plain cast would wrap: 40000 is held as 32767 instead of turning into -25536.
qint16 HeldInt16(int v) { return static_cast<qint16>(std::clamp(v, -32768, 32767)); }
quint8 HeldByte(int v) { return static_cast<quint8>(std::clamp(v, 0, 255)); }

// A "|" at either end of a value would run into the separator beside it.
QString WithoutEdgePipes(QString v) {
  while (v.startsWith(u'|')) v.remove(0, 1);
  while (v.endsWith(u'|')) v.chop(1);
  // "|a||" ends as "a", and a value made of nothing but pipes ends empty.
  return v;
}

// "A1".."S15": a column letter and a row 1..15 without leading zeros.
bool IsGridCellText(const QString& cell) {
  // Twenty columns, with Ł between L and M. Each is a single UTF-16 unit, so cell[0] is the whole
  // letter and a cell has two or three units.
  static const QString kColumns = QStringLiteral("ABCDEFGHIJKLŁMNOPQRS");
  if (cell.size() < 2 || cell.size() > 3 || !kColumns.contains(cell[0])) return false;
  const QString row = cell.mid(1);
  if (row.startsWith(u'0')) return false;
  bool ok = false;
  const int r = row.toInt(&ok);
  // Comparing with the number written back refuses spellings toInt accepts, such as "+5" in "A+5".
  return ok && r >= 1 && r <= 15 && row == QString::number(r);
}

}  // namespace

QString PackageRecord::text() const { return FromCp1250(Text); }

namespace {

// Writes one record into 280 zeroed bytes at `p`.
void EncodeInto(char* p, quint8 type, const char* text, qsizetype size, double value, quint8 flag, qint16 number) {
  // The cut also guarantees that the length fits its single byte. Only the used text bytes are
  // written, which is why the target must be zeroed beforehand.
  const qsizetype length = std::min<qsizetype>(size, kPackageTextSize);
  p[0] = static_cast<char>(type);
  p[1] = static_cast<char>(length);
  if (length > 0) std::memcpy(p + kTextOffset, text, static_cast<size_t>(length));
  PutLe(p + kValueOffset, std::bit_cast<quint64>(value), 8);
  p[kFlagOffset] = static_cast<char>(flag);
  PutLe(p + kNumberOffset, static_cast<quint16>(number), 2);
}

}  // namespace

QByteArray EncodeRecord(const PackageRecord& r) {
  QByteArray out(kPackageRecordSize, '\0');
  EncodeInto(out.data(), r.RecordType, r.Text.constData(), r.Text.size(), r.Value, r.Flag, r.Number);
  return out;
}

PackageRecord DecodeRecord(const char* bytes) {
  PackageRecord r;
  r.RecordType = static_cast<quint8>(bytes[0]);
  // Read as unsigned, or a length of 200 would become -56. Any value of this byte stays inside the
  // text area, so even a damaged record is decoded within its 280 bytes.
  const int length = static_cast<unsigned char>(bytes[1]);
  r.Text = QByteArray(bytes + kTextOffset, length);
  r.Value = std::bit_cast<double>(GetLe(bytes + kValueOffset, 8));
  r.Flag = static_cast<quint8>(bytes[kFlagOffset]);
  r.Number = static_cast<qint16>(static_cast<quint16>(GetLe(bytes + kNumberOffset, 2)));
  return r;
}

QString FieldOf(int n, const QString& text) {
  QList<qsizetype> seps;
  // The search moves on by one character, not three, so "a||||b" has separators at 1 and 2: field
  // 2 is empty and "b" is field 3. Every installation must split alike, so this stepping is part
  // of the format.
  for (qsizetype i = text.indexOf(kFieldSeparator); i >= 0; i = text.indexOf(kFieldSeparator, i + 1)) seps << i;
  const qsizetype sepLen = kFieldSeparator.size();
  QString field;
  if (n <= 1) {
    field = seps.isEmpty() ? QString() : text.left(seps[0]);
  } else if (seps.isEmpty()) {
    field = text;
  } else if (n - 1 > seps.size()) {
    field = QString();  // past the last separator's field
  } else {
    const qsizetype start = seps[n - 2] + sepLen;
    if (n - 1 < seps.size()) {
      // With overlapping separators the next one can begin before this field does; the field is
      // then empty rather than of negative length.
      const qsizetype end = seps[n - 1];
      field = end > start ? text.mid(start, end - start) : QString();
    } else {
      field = text.mid(start);
    }
  }
  if (field.endsWith(kFieldSeparator)) field.chop(sepLen);
  return field;
}

QString FieldSafe(const QString& value) {
  // The ends are stripped first, then the inner runs are shortened until no separator is left. One
  // pass is not enough: "a||||b" becomes "a|||b" and only then "a||b".
  QString v = WithoutEdgePipes(value);
  while (v.contains(kFieldSeparator)) v.replace(kFieldSeparator, QStringLiteral("||"));
  return v;
}

QString JoinFields(const QStringList& values) {
  QStringList safe;
  safe.reserve(values.size());
  // Each value is cleaned before joining, since afterwards its own pipes could not be told from a
  // separator: "a", "b|", "c" give "a|||b|||c".
  for (const QString& v : values) safe << FieldSafe(v);
  return safe.join(kFieldSeparator);
}

void PackageWriter::AppendRecord(int recordType, const QString& text, int number, int flag, double value) {
  // The text is converted first, so the 255-byte limit applies to code page bytes and is enforced
  // in EncodeInto.
  AppendRaw(recordType, ToCp1250(text), number, flag, value);
}

void PackageWriter::AppendRaw(int recordType, const QByteArray& text, int number, int flag, double value) {
  const qsizetype at = bytes_.size();
  // The zero fill gives EncodeInto the cleared record it relies on. The data pointer is taken only
  // after the resize, which may move the buffer.
  bytes_.resize(at + kPackageRecordSize, '\0');
  EncodeInto(bytes_.data() + at, HeldByte(recordType), text.constData(), text.size(), value, HeldByte(flag),
             HeldInt16(number));
}

void PackageWriter::AppendPicture(int questionNr, const QByteArray& picture) {
  // Rounded up: 600 bytes need (600 + 254) / 255 = 3 records, holding 255, 255 and 90 bytes. An
  // empty picture adds none.
  const qsizetype records = (picture.size() + kPackageTextSize - 1) / kPackageTextSize;
  qsizetype at = bytes_.size();
  bytes_.resize(at + records * kPackageRecordSize, '\0');
  for (qsizetype from = 0; from < picture.size(); from += kPackageTextSize, at += kPackageRecordSize)
    EncodeInto(bytes_.data() + at, record::kPicture, picture.constData() + from,
               std::min<qsizetype>(kPackageTextSize, picture.size() - from), 0, 0, HeldInt16(questionNr));
}

bool CreatePackageFile(const QString& path) {
  if (path.isEmpty() || QFileInfo(path).isDir()) return false;
  // Opening creates a temporary file beside the target, which proves the folder is writable;
  // cancelling discards it. The result holds only for this moment, so SavePackageFile can still
  // fail later.
  QSaveFile probe(path);
  probe.setDirectWriteFallback(false);
  if (!probe.open(QIODevice::WriteOnly)) return false;
  probe.cancelWriting();
  return true;
}

bool SavePackageFile(const QString& path, const QByteArray& bytes) {
  if (path.isEmpty() || QFileInfo(path).isDir()) return false;
  QSaveFile out(path);
  // Without the fallback, a folder that takes no new file makes open fail, instead of the existing
  // package being overwritten in place and perhaps left half written.
  out.setDirectWriteFallback(false);
  if (!out.open(QIODevice::WriteOnly)) return false;
  if (out.write(bytes) != bytes.size()) {
    out.cancelWriting();
    return false;
  }
  // The rename happens here, so a failure can still surface after every byte was written; the
  // result must be checked.
  return out.commit();
}

bool IsValidFileName(const QString& path) {
  // Without a slash lastIndexOf gives -1, and the whole path is taken as the name.
  const QString name = path.mid(path.lastIndexOf(u'/') + 1);
  for (const QChar c : name)
    if (QStringView(u"*?/><|\"").contains(c)) return false;
  return true;
}

QString WithPackageExtension(const QString& path, const QString& extension) {
  return path.endsWith(extension, Qt::CaseInsensitive) ? path : path + extension;
}

Package::Load Package::Read(const QString& path) {
  records_.clear();
  QFile f(path);
  if (!QFileInfo(path).isFile()) return Load::Missing;
  if (!f.open(QIODevice::ReadOnly)) return Load::Unreadable;
  const qint64 size = f.size();
  // Tested before readAll so that an oversized file is never loaded. FromBytes applies the rule
  // again to the bytes actually read, as the file may have changed in between.
  if (size <= 0 || size > kMaxPackageBytes || size % kPackageRecordSize != 0) return Load::BadSize;
  const QByteArray bytes = f.readAll();
  if (f.error() != QFileDevice::NoError) return Load::Unreadable;
  return FromBytes(bytes);
}

Package::Load Package::FromBytes(const QByteArray& bytes) {
  // Cleared before the size test, so a refused load leaves no records of an earlier package
  // behind.
  records_.clear();
  if (bytes.isEmpty() || bytes.size() > kMaxPackageBytes || bytes.size() % kPackageRecordSize != 0)
    return Load::BadSize;
  records_.reserve(bytes.size() / kPackageRecordSize);
  for (qsizetype at = 0; at < bytes.size(); at += kPackageRecordSize) records_ << DecodeRecord(bytes.constData() + at);
  return Load::Ok;
}

PackageRecord Package::First(int recordType) const {
  for (const PackageRecord& r : records_)
    if (r.RecordType == recordType) return r;
  return {};
}

int Package::Count(int recordType) const {
  return static_cast<int>(
      std::count_if(records_.begin(), records_.end(), [&](const PackageRecord& r) { return r.RecordType == recordType; }));
}

// The list has one entry per type asked for, found or not, so first() always has an element here.
PackageRecord FirstRecord(const QString& path, int recordType) { return FirstRecords(path, {recordType}).first(); }

QList<PackageRecord> FirstRecords(const QString& path, const QList<int>& recordTypes) {
  // A slot whose type is still 0 counts as not found, so the types asked for must not be 0. A type
  // listed twice is filled in both places from the same record.
  QList<PackageRecord> found(recordTypes.size());
  QFile f(path);
  if (!QFileInfo(path).isFile() || !f.open(QIODevice::ReadOnly) || f.size() % kPackageRecordSize != 0) return found;
  qsizetype missing = recordTypes.size();
  char buffer[kPackageRecordSize];
  while (missing > 0 && f.read(buffer, kPackageRecordSize) == kPackageRecordSize) {
    const int type = static_cast<unsigned char>(buffer[0]);
    for (qsizetype i = 0; i < recordTypes.size(); ++i)
      if (recordTypes[i] == type && found[i].RecordType == 0) {
        found[i] = DecodeRecord(buffer);
        --missing;
      }
  }
  return found;
}

namespace {

bool FieldsAreOneLine(const QString& text, std::initializer_list<int> fields) {
  return std::all_of(fields.begin(), fields.end(), [&](int n) { return IsOneLineText(FieldOf(n, text)); });
}

// The texts of the records a test import stores hold no control character
// but line breaks and tabs, and none at all in the fields that are one line.
bool TextsHoldTogether(const PackageRecord& r, bool crossword) {
  // Results files' own records are read by their own check.
  if (r.RecordType > record::kAnswer) return true;
  // The whole text is tested first, then its one-line fields. Field 3 of a test record is left out
  // and may span lines. Keyword cells reach the default, as CheckTestPackage compares their text
  // with the grid itself.
  const QString text = r.text();
  switch (r.RecordType) {
    case record::kSection: return IsMultiLineText(text) && FieldsAreOneLine(text, {1});
    case record::kAuthor: return IsMultiLineText(text) && FieldsAreOneLine(text, {1, 2, 3, 4});
    case record::kCriterion: return IsMultiLineText(text) && FieldsAreOneLine(text, {1, 2});
    case record::kTest: return IsMultiLineText(text) && FieldsAreOneLine(text, {1, 2, 4});
    case record::kQuestion: return IsMultiLineText(text);
    // A crossword's answers are its words.
    case record::kAnswer: return crossword ? IsOneLineText(text) : IsMultiLineText(text);
    default: return true;
  }
}

}  // namespace

PackageFault CheckTestPackage(const Package& package) {
  static const QList<int> kKinds{kind::kSingle,   kind::kMultiple, kind::kCrossword, kind::kMiniCrossword,
                                 kind::kQuizShow, kind::kBoardGame};
  // Read before the records it rules: the test record may come anywhere.
  const int testKind = package.First(record::kTest).Flag;
  const bool crossword = testKind == kind::kCrossword || testKind == kind::kMiniCrossword;
  bool questionSeen = false;
  int tests = 0;
  QSet<qint64> percents;
  QSet<int> keywordNumbers;
  QSet<int> questionNumbers;
  for (const PackageRecord& r : package.records()) {
    if (r.RecordType < record::kSection || r.RecordType > record::kResult) return PackageFault::UnknownType;
    // Must come before the range tests below: every comparison with NaN is false, so a NaN would
    // pass "below 0 or above 100".
    if (!std::isfinite(r.Value)) return PackageFault::NotANumber;
    if (!TextsHoldTogether(r, crossword)) return PackageFault::ControlCharacter;
    switch (r.RecordType) {
      case record::kTest: {
        ++tests;
        const QString text = r.text();
        if (Trim(FieldOf(1, text)).isEmpty()) return PackageFault::NoTest;
        if (!kKinds.contains(r.Flag) || r.Number < 0 || r.Number > 2) return PackageFault::BadTest;
        // The upper bound is open because the value is a double: 1440.5 passes and 1441 does not.
        if (r.Value < 0 || r.Value >= 1441) return PackageFault::BadTest;
        // May be empty, the one-space placeholder or the stored form; only its shape is checked,
        // not whether it decodes.
        const QString password = FieldOf(4, text);
        if (!password.isEmpty() && password != kEmptyPlaceholder && !IsStoredFormShape(password))
          return PackageFault::BadTest;
        break;
      }
      case record::kCriterion: {
        if (r.Value < 0 || r.Value > 100) return PackageFault::BadCriterion;
        // Doubles are compared as whole hundredths, so 50 and 50.004 both give 5000 and count as
        // the same percent, while 50.01 gives 5001.
        const qint64 hundredths = std::llround(r.Value * 100);
        if (percents.contains(hundredths)) return PackageFault::BadCriterion;
        percents.insert(hundredths);
        if (FieldOf(2, r.text()).size() > 2) return PackageFault::BadCriterion;
        break;
      }
      case record::kQuestion: {
        if (r.Flag < 1 || r.Flag > 5 || r.Number < 0 || r.Value < 0 || r.Value > 99999)
          return PackageFault::BadQuestion;
        // A picture finds its question by number: one number, one question
        // (0 is stored as 1). A crossword's words, pictureless, all carry 1.
        const int nr = r.Number == 0 ? 1 : r.Number;
        // Tests the kind itself, not `crossword`, because mini crosswords need unique numbers too.
        // Elsewhere numbers 0 and 1 in one package clash, both being 1.
        if (testKind != kind::kCrossword && questionNumbers.contains(nr)) return PackageFault::BadQuestion;
        questionNumbers.insert(nr);
        questionSeen = true;
        break;
      }
      case record::kAnswer:
        // Answers carry no question number that is checked here; what counts is their place after
        // some question, so the order of records has meaning.
        if (!questionSeen || r.Flag > 1 || r.Number < 0) return PackageFault::BadAnswer;
        break;
      case record::kKeywordCell:
        if (r.Number < 1 || r.Number > 15 || !IsGridCellText(r.text()) || keywordNumbers.contains(r.Number))
          return PackageFault::BadKeywordCell;
        keywordNumbers.insert(r.Number);
        break;
      default:
        break;
    }
  }
  // Extra test records are only counted in the loop, so a second one is refused here.
  return tests == 1 ? PackageFault::Ok : PackageFault::NoTest;
}

QList<PictureRun> PictureRuns(const Package& package, int* dropped) {
  QList<PictureRun> runs;
  int bad = 0;
  bool open = false;  // the last record continued a run
  auto close = [&] {
    if (!open) return;
    open = false;
    // A run can be judged only when it has ended, since one piece alone is no bitmap. The run
    // being built is always the last in the list, so a bad one is simply removed.
    if (runs.back().Bytes.size() > kMaxPictureBytes || !IsBitmapFile(runs.back().Bytes)) {
      runs.removeLast();
      ++bad;
    }
  };
  for (const PackageRecord& r : package.records()) {
    if (r.RecordType != record::kPicture) {
      close();
      continue;
    }
    // Neighbouring pictures are told apart by number alone; two adjacent runs with the same number
    // would be joined into one.
    if (open && runs.back().Number != r.Number) close();
    if (!open) {
      runs.append(PictureRun{r.Number, QByteArray()});
      open = true;
    }
    // Far past the limit already: stop gathering, the run is dropped anyway.
    if (runs.back().Bytes.size() <= kMaxPictureBytes) runs.back().Bytes += r.Text;
  }
  // A package may end with a picture, and no later record would then close its run.
  close();
  if (dropped) *dropped = bad;
  return runs;
}

bool IsBitmapFile(const QByteArray& b) {
  constexpr int kFileHeader = 14;
  // 14 + 12 = 26 bytes cover every field read for the smallest header; the larger one is tested
  // again for 54.
  if (b.size() < kFileHeader + 12 || b[0] != 'B' || b[1] != 'M') return false;
  const quint32 dataOffset = U32(b, 10);
  const quint32 headerSize = U32(b, 14);
  qint64 width = 0, height = 0;
  int planes = 0, bits = 0;
  quint32 compression = 0;
  if (headerSize == 12) {
    width = U16(b, 18);
    height = U16(b, 20);
    planes = U16(b, 22);
    bits = U16(b, 24);
  } else if (headerSize >= 40 && headerSize <= 124) {
    if (b.size() < kFileHeader + 40) return false;
    width = I32(b, 18);
    height = I32(b, 22);
    planes = U16(b, 26);
    bits = U16(b, 28);
    compression = U32(b, 30);
  } else {
    return false;
  }
  // Held in 64 bits, so even the lowest 32-bit height can be negated without overflow.
  if (height < 0) height = -height;  // top-down rows
  if (planes != 1 || width <= 0 || height <= 0 || width > 32768 || height > 32768) return false;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return false;
  if (dataOffset < kFileHeader + headerSize || dataOffset >= static_cast<quint64>(b.size())) return false;
  const qint64 available = b.size() - static_cast<qint64>(dataOffset);
  switch (compression) {
    case 0:  // BI_RGB
    case 3: {  // BI_BITFIELDS
      if (compression == 3 && bits != 16 && bits != 32) return false;
      // Rows are padded to four bytes: 3 pixels of 24 bits are 72 bits, (72 + 31) / 32 = 3 words,
      // 12 bytes. At the largest dimensions the product reaches 2^32, hence the 64-bit type.
      const qint64 stride = ((width * bits + 31) / 32) * 4;
      return stride * height <= available;
    }
    case 1:  // BI_RLE8
      // Run-length data has no size that follows from the dimensions, so only the bit depth is
      // checked and a decoder must still expect short data.
      return bits == 8;
    case 2:  // BI_RLE4
      return bits == 4;
    default:
      return false;
  }
}

bool IsStoredFormShape(const QString& text) {
  // After the "1" come 24 base64 characters, which is 18 bytes exactly; no "=" padding is needed,
  // and one is refused.
  if (text.size() != 25 || text[0] != u'1') return false;
  for (qsizetype i = 1; i < text.size(); ++i) {
    const char16_t c = text[i].unicode();
    const bool base64 = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'+' ||
                        c == u'/';
    if (!base64) return false;
  }
  return true;
}

}  // namespace orbik
