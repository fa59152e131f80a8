// The package file format: the bytes of each record, the fields of a text,
// picture runs, file names, writing in place and the checks made on reading.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <limits>

#include "exchange/package.h"
#include "support/core/bitmaps.h"
#include "support/core/program_folder.h"
#include "support/core/recording_dialogs.h"
#include "text/cp1250.h"

using namespace orbik;
using namespace orbik::test;

namespace {

// Pins down the package format from the bytes of one record up to the checks over a whole package.
// Rec builds a record by hand and Bytes joins several, so a test can feed Package::FromBytes
// contents that a normal export would not give. EncodeRecord and DecodeRecord are held to fixed
// offsets first, and the later tests rely on them. Loading looks only at the size;
// CheckTestPackage then judges the loaded records and returns a single fault, while PictureRuns
// puts cut pictures together again.
PackageRecord Rec(int type, const QString& text, int number = 0, int flag = 0, double value = 0) {
  PackageRecord r;
  r.RecordType = static_cast<quint8>(type);
  r.Text = ToCp1250(text);
  r.Number = static_cast<qint16>(number);
  r.Flag = static_cast<quint8>(flag);
  r.Value = value;
  return r;
}

// Joins the records with nothing before, between or after them, so the length is 280 times their
// number, the only kind of length Package accepts.
QByteArray Bytes(const QList<PackageRecord>& records) {
  QByteArray out;
  for (const PackageRecord& r : records) out += EncodeRecord(r);
  return out;
}

// Stands in the last field of a test record. CheckTestPackage accepts it there, as it does a
// single space, but refuses a text such as `tajne`.
const QString kStored = QStringLiteral("1AAAAAAAAAAAAAAAAAAAAAAAA");

}  // namespace

TEST(PackageRecord, AQuestionRecordHasItsFieldsAtTheirOffsets) {
  PackageWriter w;
  w.AppendRecord(record::kQuestion, QStringLiteral("Ile to 2+2?"), 3, 2, 1.5);
  // Starts from zeros, so each byte not set below is also checked to be zero.
  QByteArray expected(280, '\0');
  expected[0] = '\x06';
  // The length of the text in bytes: 11 for `Ile to 2+2?`. The text follows from offset 2 without
  // a terminator.
  expected[1] = '\x0B';
  expected.replace(2, 11, "Ile to 2+2?");
  // 1.5 as a double is 3FF8000000000000. Stored low byte first from offset 264, it leaves six
  // zeros and then F8 and 3F.
  expected[270] = '\xF8';
  expected[271] = '\x3F';
  expected[272] = '\x02';
  // The 16-bit number starts at the even offset 274; byte 273 after the flag is padding.
  expected[274] = '\x03';
  EXPECT_EQ(w.bytes().toHex(' '), expected.toHex(' '));
}

TEST(PackageRecord, EveryFieldIsLittleEndianAndTextsAreCodePage1250) {
  struct Case {
    PackageRecord in;
    QByteArray head;    // bytes 0..1 and the text
    QByteArray value;   // bytes 264..271
    char flag;
    QByteArray number;  // bytes 274..275
  };
  // The expected text is in code page 1250, one byte a letter: ł is B3, so `Ułamki|||Działania`
  // has length 6 + 3 + 9 = 18, or 12 in hex. The literals are split after some escapes because a
  // hex escape takes in every hex digit that follows, so an `a` right after `\xB3` would become
  // part of it. The number is signed: -2 is stored as FE FF. The third head covers only the
  // beginning of its text.
  const Case cases[] = {
      {Rec(1, QStringLiteral("Ułamki|||Działania")), QByteArray("\x01\x12U\xB3" "amki|||Dzia\xB3" "ania"),
       QByteArray(8, '\0'), 0, QByteArray(2, '\0')},
      {Rec(3, QStringLiteral("Szkolne|||6"), 0, 0, 97.5), QByteArray("\x03\x0BSzkolne|||6"),
       QByteArray::fromHex("0000000000605840"), 0, QByteArray::fromHex("0000")},
      {Rec(5, QStringLiteral("Test A|||IV|||Opis|||") + kStored, 2, 32, 45), QByteArray("\x05\x2ETest A|||IV"),
       QByteArray::fromHex("0000000000804640"), '\x20', QByteArray::fromHex("0200")},
      {Rec(7, QStringLiteral("Źdźbło"), 12, 1), QByteArray("\x07\x06\x8F" "d\x9F" "b\xB3o"), QByteArray(8, '\0'), 1,
       QByteArray::fromHex("0c00")},
      {Rec(4, QStringLiteral("Ł15"), -2), QByteArray("\x04\x03\xA3" "15"), QByteArray(8, '\0'), 0,
       QByteArray::fromHex("feff")},
  };
  int i = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(i++);
    const QByteArray b = EncodeRecord(c.in);
    ASSERT_EQ(b.size(), 280);
    EXPECT_EQ(b[0], static_cast<char>(c.in.RecordType));
    EXPECT_EQ(static_cast<unsigned char>(b[1]), c.in.Text.size());
    if (!c.head.isEmpty()) {
      EXPECT_EQ(b.left(c.head.size()).toHex(), c.head.toHex());
    }
    EXPECT_EQ(b.mid(264, 8).toHex(), c.value.toHex());
    EXPECT_EQ(b[272], c.flag);
    EXPECT_EQ(b.mid(274, 2).toHex(), c.number.toHex());
    // Padding and the unused text are zeros.
    EXPECT_EQ(b.mid(2 + c.in.Text.size(), 264 - 2 - c.in.Text.size()), QByteArray(262 - c.in.Text.size(), '\0'));
    EXPECT_EQ(b[273], '\0');
    // Four bytes after the number fill the record up to 280.
    EXPECT_EQ(b.mid(276), QByteArray(4, '\0'));
  }
}

TEST(PackageRecord, LongTextsAreCutAndReadingIgnoresPaddingAndUnusedBytes) {
  PackageWriter w;
  // Each argument is too big for its field. The expected values show that they are held at the
  // limit and not wrapped: 70000 cut to 16 bits would give 4464 and 300 cut to 8 bits would give
  // 44, where 32767 and 255 are wanted.
  w.AppendRecord(record::kQuestion, QString(300, u'ż'), 70000, 300, -0.25);
  ASSERT_EQ(w.bytes().size(), 280);
  // Read as unsigned, because the byte FF would come out as -1 where char is signed.
  EXPECT_EQ(static_cast<unsigned char>(w.bytes()[1]), 255);
  EXPECT_EQ(w.bytes().mid(2, 255), QByteArray(255, '\xBF'));

  QByteArray noisy = w.bytes();
  // The text can reach offset 256 and the value starts at 264, so 257, 258 and 263 lie between
  // them; 273, 276 and 279 are the other padding. None of these may affect the decoded record.
  for (int at : {257, 258, 263, 273, 276, 279}) noisy[at] = '\x5A';
  // The other 252 bytes of ż stay in place behind the shortened text, so the reader must go by the
  // length and not by the first zero.
  noisy[1] = '\x03';  // only three text bytes count now
  const PackageRecord r = DecodeRecord(noisy.constData());
  EXPECT_EQ(r.RecordType, 6);
  EXPECT_EQ(r.text(), QStringLiteral("żżż"));
  EXPECT_EQ(r.Number, 32767);  // held at the field's end
  EXPECT_EQ(r.Flag, 255);
  EXPECT_EQ(r.Value, -0.25);
}

TEST(PackageFields, FieldOfReadsEveryInstallationsWay) {
  struct Case {
    int n;
    const char* text;
    const char* field;
  };
  // A text without a separator gives nothing as field 1 and the whole text as field 2 or 4.
  // Separators are counted at every offset where three pipes begin: in `a||||||b` that is 1, 2, 3
  // and 4, so `b` comes after the fourth and is field 5, not 3. In `a||||b` they begin at 1 and 2,
  // so `b` is field 3 and field 2 is empty.
  const Case cases[] = {
      {1, "Ułamki|||Działania", "Ułamki"},
      {2, "Ułamki|||Działania", "Działania"},
      {1, "bez separatora", ""},
      {2, "bez separatora", "bez separatora"},
      {4, "bez separatora", "bez separatora"},
      {1, "Dr|||Nowak|||Jan|||jan@szkola.pl", "Dr"},
      {3, "Dr|||Nowak|||Jan|||jan@szkola.pl", "Jan"},
      {4, "Dr|||Nowak|||Jan|||jan@szkola.pl", "jan@szkola.pl"},
      {5, "Dr|||Nowak|||Jan|||jan@szkola.pl", ""},
      {1, "|||Nowak", ""},
      {2, "Nazwa|||", ""},
      {3, "Nazwa|||", ""},
      // Overlapping separators: an empty middle value is miscounted.
      {2, "a||||||b", ""},
      {3, "a||||||b", ""},
      {5, "a||||||b", "b"},
      {2, "a||||b", ""},
      {3, "a||||b", "b"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FieldOf(c.n, QString::fromUtf8(c.text)), QString::fromUtf8(c.field)) << c.n << " " << c.text;
}

TEST(PackageFields, JoinedValuesReadBackEvenWithPipesInThem) {
  // A pipe at the edge of a value would lengthen the separator next to it to four, which FieldOf
  // counts as two. JoinFields therefore drops pipes at the ends and shortens longer runs inside to
  // two, so `a|||b||||c` becomes `a||b||c` and `x||y` stays.
  const QStringList values{QStringLiteral("Test|"), QStringLiteral("|IV"), QStringLiteral("a|||b||||c"),
                           QStringLiteral("x||y")};
  const QString joined = JoinFields(values);
  EXPECT_EQ(joined, QStringLiteral("Test|||IV|||a||b||c|||x||y"));
  // What comes back is the cleaned value and not the one passed in; the promise is that each stays
  // in its own field.
  const QStringList back{FieldOf(1, joined), FieldOf(2, joined), FieldOf(3, joined), FieldOf(4, joined)};
  EXPECT_EQ(back, (QStringList{QStringLiteral("Test"), QStringLiteral("IV"), QStringLiteral("a||b||c"),
                               QStringLiteral("x||y")}));
}

TEST(PackagePictures, APictureIsCutInto255BytePiecesAndRebuiltFromItsRun) {
  // The size is chosen to end in a short piece: 54 bytes of headers, 15 rows of 36 bytes and 6
  // extra bytes make 600, cut into 255, 255 and 90. The extra bytes must survive the rebuilding
  // too.
  const QByteArray picture = MakeBitmap(12, 15, 24, '\x11', 6);
  ASSERT_EQ(picture.size(), 600);
  PackageWriter w;
  w.AppendRecord(record::kQuestion, QStringLiteral("Q"), 4, 1, 1);
  w.AppendPicture(4, picture);
  ASSERT_EQ(w.count(), 4);
  Package p;
  ASSERT_EQ(p.FromBytes(w.bytes()), Package::Load::Ok);
  const int lengths[] = {255, 255, 90};
  for (int i = 0; i < 3; ++i) {
    // Skips the question record, which comes before the three pieces.
    const PackageRecord& r = p.records()[i + 1];
    EXPECT_EQ(r.RecordType, record::kPicture);
    EXPECT_EQ(r.Text.size(), lengths[i]);
    // Every piece carries the number of its question; the flag and the value are not used and stay
    // 0.
    EXPECT_EQ(r.Number, 4);
    EXPECT_EQ(r.Flag, 0);
    EXPECT_EQ(r.Value, 0);
  }
  // Starts at -1 so that the 0 expected below must have been written by PictureRuns.
  int dropped = -1;
  const QList<PictureRun> runs = PictureRuns(p, &dropped);
  ASSERT_EQ(runs.size(), 1);
  EXPECT_EQ(runs[0].Number, 4);
  EXPECT_EQ(runs[0].Bytes, picture);
  EXPECT_EQ(dropped, 0);
}

TEST(PackagePictures, RunsEndAtAnotherNumberOrRecordAndBadOnesAreDroppedAlone) {
  // Takes 870 bytes (54 and three rows of 272), so its run has four records and the change of
  // number comes after a run of several pieces.
  const QByteArray a = MakeBitmap(90, 3);
  const QByteArray b = MakeBitmap(5, 5, 8);
  QByteArray broken = MakeBitmap(30, 30);
  // The headers stay intact, so this is found out only by comparing the pixel rows they promise
  // with the bytes held.
  broken.truncate(broken.size() - 10);  // pixel rows missing
  PackageWriter w;
  w.AppendPicture(1, a);
  w.AppendPicture(2, b);
  w.AppendPicture(3, broken);
  // Separates two runs that both have the number 3. Without a record of another type between them
  // they would be joined, and the good picture would be lost with the broken one.
  w.AppendRecord(record::kUser, QStringLiteral("nick"), 0, 0, 0);
  w.AppendPicture(3, a);
  // One byte over the limit is dropped, while the next picture, exactly at the limit, is kept.
  w.AppendPicture(4, MakeBitmapOfSize(kMaxPictureBytes + 1));
  w.AppendPicture(5, MakeBitmapOfSize(kMaxPictureBytes));
  Package p;
  ASSERT_EQ(p.FromBytes(w.bytes()), Package::Load::Ok);
  int dropped = 0;
  const QList<PictureRun> runs = PictureRuns(p, &dropped);
  ASSERT_EQ(runs.size(), 4);
  EXPECT_EQ(runs[0].Number, 1);
  EXPECT_EQ(runs[0].Bytes, a);
  EXPECT_EQ(runs[1].Number, 2);
  EXPECT_EQ(runs[1].Bytes, b);
  EXPECT_EQ(runs[2].Number, 3);
  EXPECT_EQ(runs[2].Bytes, a);
  EXPECT_EQ(runs[3].Number, 5);
  EXPECT_EQ(runs[3].Bytes.size(), kMaxPictureBytes);
  // The broken picture and the one that is too big; the runs around them are untouched.
  EXPECT_EQ(dropped, 2);
}

TEST(PackagePictures, OnlyBitmapsWhoseHeadersHoldTogetherPass) {
  EXPECT_TRUE(IsBitmapFile(MakeBitmap(1, 1)));
  // Seven pixels do not fill a whole row at this depth: 7 bits are padded to 4 bytes, as bitmap
  // rows end on a four-byte boundary.
  EXPECT_TRUE(IsBitmapFile(MakeBitmap(7, 3, 1)));
  EXPECT_TRUE(IsBitmapFile(MakeBitmap(7, 3, 4)));
  EXPECT_TRUE(IsBitmapFile(MakeBitmap(7, 3, 32)));
  // Overwrites bytes of a sound 8 by 8 bitmap without changing its length of 246, so each case has
  // one wrong header field and nothing else.
  auto with = [](int at, QByteArray patch) {
    QByteArray b = MakeBitmap(8, 8);
    b.replace(at, patch.size(), patch);
    return b;
  };
  // The patches are little-endian. At offset 10, `00100000` puts the pixels at 4096, past the 246
  // bytes, and `10000000` puts them at 16, inside the headers. At offset 18, `00010000` makes the
  // width 256, which would need 6,144 bytes of pixels where 192 are held.
  const QByteArray bad[] = {
      QByteArray(),
      QByteArray("BM"),
      with(0, "MB"),
      with(14, QByteArray::fromHex("20000000")),  // unknown header size
      with(18, QByteArray::fromHex("00000000")),  // no width
      with(22, QByteArray::fromHex("00000000")),  // no height
      with(26, QByteArray::fromHex("0200")),      // two planes
      with(28, QByteArray::fromHex("0700")),      // 7 bits
      with(30, QByteArray::fromHex("09000000")),  // unknown compression
      with(10, QByteArray::fromHex("00100000")),  // pixels past the end
      with(10, QByteArray::fromHex("10000000")),  // pixels inside the header
      with(18, QByteArray::fromHex("00010000")),  // wider than the pixels held
      MakeBitmap(8, 8).left(100),
  };
  int i = 0;
  for (const QByteArray& b : bad) EXPECT_FALSE(IsBitmapFile(b)) << i++;
}

TEST(PackageFileNames, OnlyTheFileNamePartIsCheckedAndTheExtensionIsAddedOnce) {
  // A star in a directory name passes, because only the part after the last slash is checked.
  const std::pair<const char*, bool> names[] = {
      {"/home/szkoła/test.tst", true}, {"/tmp/a b/ć.tst", true},   {"/tmp/a*b.tst", false},
      {"/tmp/a?.tst", false},          {"/tmp/a>b.tst", false},    {"/tmp/a<b.tst", false},
      {"/tmp/a|b.tst", false},         {"/tmp/\"a\".tst", false},  {"/tmp/x*y/a.tst", true},
      {"relative.tst", true},
  };
  for (auto [path, ok] : names) EXPECT_EQ(IsValidFileName(QString::fromUtf8(path)), ok) << path;
  // An extension counts in either case and is then left as written. Another extension is kept with
  // `.tst` added after it, and a `.tst` in the directory part does not count.
  const std::pair<const char*, const char*> extensions[] = {
      {"/tmp/abc", "/tmp/abc.tst"},         {"/tmp/abc.TST", "/tmp/abc.TST"}, {"/tmp/abc.tSt", "/tmp/abc.tSt"},
      {"/tmp/abc.tst", "/tmp/abc.tst"},     {"/tmp/abc.txt", "/tmp/abc.txt.tst"},
      {"/tmp/a.tst/b", "/tmp/a.tst/b.tst"},
  };
  for (auto [in, out] : extensions) EXPECT_EQ(WithPackageExtension(QString::fromUtf8(in)), QString::fromUtf8(out));
}

TEST(PackageFiles, AFailedWriteLeavesTheExistingFileAndTheProbeChangesNothing) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("a.tst"));
  WriteBytes(path, QByteArray(280, 'x'));
  // The probe asks whether the file could be written. It has to leave an existing package as it
  // is, since the real write may still fail or never come.
  EXPECT_TRUE(CreatePackageFile(path));
  EXPECT_EQ(ReadBytes(path), QByteArray(280, 'x'));  // not emptied
  // No trial file may remain in the folder either.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("a.tst")});

  EXPECT_FALSE(CreatePackageFile(dir.filePath(QStringLiteral("missing/b.tst"))));
  // Here the path is the folder itself, which can be neither probed nor replaced as a file.
  EXPECT_FALSE(CreatePackageFile(dir.path()));
  EXPECT_FALSE(SavePackageFile(dir.path(), QByteArray(280, 'y')));

  // A folder that takes no new file: neither the probe nor the write get in,
  // and the file already there keeps its bytes.
  QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
  // Some accounts, such as root, can write in spite of the permissions. There the folder refuses
  // nothing, so the checks are left out.
  if (!QFile(dir.filePath(QStringLiteral("probe"))).open(QIODevice::WriteOnly)) {
    EXPECT_FALSE(CreatePackageFile(path));
    // The old file itself is still writable, but the save needs a new file in the folder, and that
    // is what keeps a failed write from harming the old bytes.
    EXPECT_FALSE(SavePackageFile(path, QByteArray(560, 'y')));
    EXPECT_EQ(ReadBytes(path), QByteArray(280, 'x'));
  }
  // Given back before the last save, which needs it, and so that the temporary folder can be
  // emptied at the end.
  QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

  ASSERT_TRUE(SavePackageFile(path, QByteArray(560, 'y')));
  EXPECT_EQ(ReadBytes(path), QByteArray(560, 'y'));
}

TEST(PackageFiles, ReadingTakesOnlyWholeRecordsAndFirstRecordFindsTheFirstOfItsType) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("p.tst"));
  const QByteArray good = Bytes({Rec(1, QStringLiteral("D|||o")), Rec(6, QStringLiteral("P1"), 1, 1, 1),
                                 Rec(6, QStringLiteral("P2"), 2, 3, 2.5), Rec(5, QStringLiteral("T|||| |||o||| "))});
  WriteBytes(path, good);
  const PackageRecord q = FirstRecord(path, record::kQuestion);
  EXPECT_EQ(q.text(), QStringLiteral("P1"));
  EXPECT_EQ(q.Number, 1);
  // A type that is not in the file gives a record with type 0, which no real record has; callers
  // tell "not found" by that.
  const PackageRecord none = FirstRecord(path, record::kAuthor);
  EXPECT_EQ(none.RecordType, 0);
  EXPECT_TRUE(none.Text.isEmpty());
  EXPECT_EQ(none.Value, 0);
  EXPECT_EQ(FirstRecord(dir.filePath(QStringLiteral("none.tst")), record::kSection).RecordType, 0);

  Package p;
  EXPECT_EQ(p.Read(path), Package::Load::Ok);
  EXPECT_EQ(p.Count(record::kQuestion), 2);
  EXPECT_EQ(p.First(record::kQuestion).text(), QStringLiteral("P1"));
  // The good file has 1,120 bytes. The sizes are nothing at all, one byte either side of one
  // record and one byte either side of the whole file. `left` cuts it for the smaller ones, and
  // for 1,121 a single zero is added.
  for (qsizetype size : {qsizetype{0}, qsizetype{279}, qsizetype{281}, good.size() - 1, good.size() + 1}) {
    WriteBytes(path, good.left(size) + QByteArray(std::max<qsizetype>(0, size - good.size()), '\0'));
    EXPECT_EQ(p.Read(path), Package::Load::BadSize) << size;
    // The same Package was filled by the good read above, so a refused file must also clear the
    // records held before.
    EXPECT_TRUE(p.records().isEmpty());
    // At 281 bytes the first record is complete, yet it is not handed out: the size of the whole
    // file is judged first.
    EXPECT_EQ(FirstRecord(path, record::kSection).RecordType, 0) << size;
  }
  EXPECT_EQ(p.Read(dir.filePath(QStringLiteral("none.tst"))), Package::Load::Missing);
  EXPECT_EQ(p.Read(dir.path()), Package::Load::Missing);
}

TEST(PackageChecks, EveryHostileRecordIsFoundBeforeAnythingIsTaken) {
  // The positions matter, because the cases below replace records by index: 4 is the test, 5 the
  // question, 6 its answer and 7 a keyword cell. Several values sit close to a limit on purpose:
  // 1440.9 passes where 1441 is refused, flag 5 of the question is the highest taken, and cell 15
  // is the last.
  const QList<PackageRecord> good{
      Rec(1, QStringLiteral("Dział|||Opis")),
      Rec(2, QStringLiteral("Dr|||Nowak|||Jan|||j@s.pl")),
      Rec(3, QStringLiteral("Kryt|||1"), 0, 0, 0),
      Rec(3, QStringLiteral("Kryt|||6"), 0, 0, 95.5),
      Rec(5, QStringLiteral("Test A||| ||| |||") + kStored, 1, 4, 1440.9),
      Rec(6, QStringLiteral("Pytanie"), 0, 5, 99999),
      Rec(7, QStringLiteral("Odp"), 0, 1),
      Rec(4, QStringLiteral("Ł15"), 15),
      Rec(4, QStringLiteral("A1"), 1),
      Rec(8, QStringLiteral("xx"), -3),
      Rec(9, QStringLiteral("nick|||a|||b|||c|||"), 0),
      Rec(10, QStringLiteral("2024-01-01|||5"), 0, 0, -1),
  };
  Package p;
  ASSERT_EQ(p.FromBytes(Bytes(good)), Package::Load::Ok);
  EXPECT_EQ(CheckTestPackage(p), PackageFault::Ok);

  struct Case {
    int at;  // the record replaced, or -1 to append
    PackageRecord r;
    PackageFault fault;
  };
  // Comparisons with NaN are false, so it is neither below 0 nor above a limit and would slip
  // through range checks of that form. That is why it needs a test of its own.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // Replacing record 4 by a question leaves no test, and appending a second test is the same
  // fault: there must be exactly one. An answer in place of record 5 has no question before it. A
  // keyword cell must agree with its number, so `B2` with 1 is refused although `A1` with 1 is
  // good. The criterion value 95.5 fails with `1`, while `good` holds it with `6`.
  const Case cases[] = {
      {-1, Rec(0, QString()), PackageFault::UnknownType},
      {-1, Rec(11, QString()), PackageFault::UnknownType},
      {-1, Rec(200, QString()), PackageFault::UnknownType},
      {7, Rec(4, QStringLiteral("A1"), 1, 0, nan), PackageFault::NotANumber},
      {5, Rec(6, QStringLiteral("P"), 1, 1, inf), PackageFault::NotANumber},
      {4, Rec(6, QStringLiteral("P"), 2, 1, 1), PackageFault::NoTest},
      {-1, Rec(5, QStringLiteral("Drugi||| ||| ||| "), 0, 1), PackageFault::NoTest},
      {4, Rec(5, QStringLiteral("||| ||| ||| "), 0, 1), PackageFault::NoTest},
      {4, Rec(5, QStringLiteral("   ||| ||| ||| "), 0, 1), PackageFault::NoTest},
      {4, Rec(5, QStringLiteral("T||| ||| ||| "), 0, 3), PackageFault::BadTest},
      {4, Rec(5, QStringLiteral("T||| ||| ||| "), 0, 0), PackageFault::BadTest},
      {4, Rec(5, QStringLiteral("T||| ||| ||| "), 3, 1), PackageFault::BadTest},
      {4, Rec(5, QStringLiteral("T||| ||| ||| "), -1, 1), PackageFault::BadTest},
      {4, Rec(5, QStringLiteral("T||| ||| ||| "), 0, 1, -1), PackageFault::BadTest},
      {4, Rec(5, QStringLiteral("T||| ||| ||| "), 0, 1, 1441), PackageFault::BadTest},
      {4, Rec(5, QStringLiteral("T||| ||| |||tajne"), 0, 1), PackageFault::BadTest},
      {2, Rec(3, QStringLiteral("K|||1"), 0, 0, 100.5), PackageFault::BadCriterion},
      {2, Rec(3, QStringLiteral("K|||1"), 0, 0, -0.5), PackageFault::BadCriterion},
      {2, Rec(3, QStringLiteral("K|||1"), 0, 0, 95.5), PackageFault::BadCriterion},
      {2, Rec(3, QStringLiteral("K|||1++"), 0, 0, 1), PackageFault::BadCriterion},
      {5, Rec(6, QStringLiteral("P"), 1, 0, 1), PackageFault::BadQuestion},
      {5, Rec(6, QStringLiteral("P"), 1, 6, 1), PackageFault::BadQuestion},
      {5, Rec(6, QStringLiteral("P"), -1, 1, 1), PackageFault::BadQuestion},
      {5, Rec(6, QStringLiteral("P"), 1, 1, -1), PackageFault::BadQuestion},
      {5, Rec(6, QStringLiteral("P"), 1, 1, 1e9), PackageFault::BadQuestion},
      {5, Rec(7, QStringLiteral("Odp"), 1, 1), PackageFault::BadAnswer},
      {6, Rec(7, QStringLiteral("Odp"), 1, 2), PackageFault::BadAnswer},
      {6, Rec(7, QStringLiteral("Odp"), -1, 1), PackageFault::BadAnswer},
      {7, Rec(4, QStringLiteral("A1"), 0), PackageFault::BadKeywordCell},
      {7, Rec(4, QStringLiteral("A1"), 16), PackageFault::BadKeywordCell},
      {7, Rec(4, QStringLiteral("T1"), 1), PackageFault::BadKeywordCell},
      {7, Rec(4, QStringLiteral("A16"), 1), PackageFault::BadKeywordCell},
      {7, Rec(4, QStringLiteral("A01"), 1), PackageFault::BadKeywordCell},
      {7, Rec(4, QStringLiteral("A"), 1), PackageFault::BadKeywordCell},
      {7, Rec(4, QStringLiteral("'; --"), 1), PackageFault::BadKeywordCell},
      {7, Rec(4, QStringLiteral("B2"), 1), PackageFault::BadKeywordCell},
      // One-line fields hold no control character; texts hold line breaks
      // and tabs but no other one.
      {0, Rec(1, QStringLiteral("Dział|||Opis\r\n\tdalej")), PackageFault::Ok},
      {0, Rec(1, QStringLiteral("Dz\nx|||Opis")), PackageFault::ControlCharacter},
      {0, Rec(1, QStringLiteral("Dział|||Op\x01is")), PackageFault::ControlCharacter},
      {1, Rec(2, QStringLiteral("Dr|||Nowak|||Jan\t|||j@s.pl")), PackageFault::ControlCharacter},
      {1, Rec(2, QStringLiteral("Dr|||Nowak|||Jan|||j@s.pl\r\n")), PackageFault::ControlCharacter},
      {2, Rec(3, QStringLiteral("Kr\x1Byt|||1"), 0, 0, 0), PackageFault::ControlCharacter},
      {2, Rec(3, QStringLiteral("Kryt|||1\n"), 0, 0, 0), PackageFault::ControlCharacter},
      {4, Rec(5, QStringLiteral("Test") + QChar(0) + QStringLiteral("A||| ||| ||| "), 1, 4), PackageFault::ControlCharacter},
      {4, Rec(5, QStringLiteral("Test A\x1C||| ||| ||| "), 1, 4), PackageFault::ControlCharacter},
      {4, Rec(5, QStringLiteral("Test A|||klasa\n[SIZE]||| ||| "), 1, 4), PackageFault::ControlCharacter},
      {4, Rec(5, QStringLiteral("Test A||| |||Opis\r\nz\ttabem||| "), 1, 4), PackageFault::Ok},
      {4, Rec(5, QStringLiteral("Test A||| |||Opis\x7F||| "), 1, 4), PackageFault::ControlCharacter},
      {5, Rec(6, QStringLiteral("Pytanie\r\ndrugi wiersz"), 0, 5, 99999), PackageFault::Ok},
      {5, Rec(6, QStringLiteral("Pyt") + QChar(0x81) + QStringLiteral("anie"), 0, 5, 1), PackageFault::ControlCharacter},
      // A crossword's answers are its words: one line.
      {6, Rec(7, QStringLiteral("O\ndp"), 0, 1), PackageFault::ControlCharacter},
  };
  int i = 0;
  for (const Case& c : cases) {
    // A fresh copy for each case, so that one changed or added record is the only difference from
    // a package known to pass.
    QList<PackageRecord> records = good;
    if (c.at < 0) records << c.r;
    else records[c.at] = c.r;
    // Loading succeeds even for type 200 or a NaN, since it looks at the size alone; refusing such
    // contents is left to CheckTestPackage.
    ASSERT_EQ(p.FromBytes(Bytes(records)), Package::Load::Ok);
    EXPECT_EQ(CheckTestPackage(p), c.fault) << i;
    ++i;
  }
}

TEST(PackageChecks, QuestionNumbersAreOnePerQuestionButInCrosswords) {
  // Kind, then the numbers of two questions, each followed by an answer.
  struct Case {
    int kind;
    int first, second;
    QString answer;
    PackageFault fault;
  };
  // The first row also shows that line breaks and tabs are allowed in the answers of this kind,
  // unlike in a crossword. The last row has two different numbers, so its fault can come only from
  // the control character.
  const Case cases[] = {
      {1, 1, 2, QStringLiteral("tak\r\nnie\t!"), PackageFault::Ok},
      {1, 1, 1, QStringLiteral("a"), PackageFault::BadQuestion},
      {2, 0, 1, QStringLiteral("a"), PackageFault::BadQuestion},  // 0 is stored as 1
      {16, 7, 7, QStringLiteral("a"), PackageFault::BadQuestion},
      {8, 3, 3, QStringLiteral("KOT"), PackageFault::BadQuestion},  // a mini crossword's rows
      {4, 1, 1, QStringLiteral("KOT"), PackageFault::Ok},           // every word of a crossword is 1
      {32, 1, 2, QStringLiteral("a\x02"), PackageFault::ControlCharacter},
  };
  for (const Case& c : cases) {
    // With the test record last, the questions are read before the kind that decides whether they
    // may share a number, so the check cannot rely on having met the kind first.
    const QList<PackageRecord> records{
        Rec(6, QStringLiteral("Pierwsze"), c.first, 1, 1), Rec(7, c.answer, 1, 1),
        Rec(6, QStringLiteral("Drugie"), c.second, 1, 1),  Rec(7, QStringLiteral("b"), 1, 0),
        Rec(5, QStringLiteral("Test||| ||| ||| "), 2, c.kind),  // the test record may come last
    };
    Package p;
    ASSERT_EQ(p.FromBytes(Bytes(records)), Package::Load::Ok);
    EXPECT_EQ(CheckTestPackage(p), c.fault) << c.kind << ' ' << c.first << ' ' << c.second;
  }
}
