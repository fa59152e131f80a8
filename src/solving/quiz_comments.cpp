/*
 * Sorts the host's comments by kind while parsing and later picks among them at random; Read only
 * fetches the bytes for Parse, and Confirmation builds on Pick.
 */
#include "solving/quiz_comments.h"

#include <QFile>
#include <algorithm>

#include "text/cp1250.h"

namespace orbik::quiz {

HostComments HostComments::Read(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return Parse(file.readAll());
}

HostComments HostComments::Parse(const QByteArray& bytes) {
  HostComments comments;
  // Integer division drops a cut-off tail: 600 bytes make 2 records, so only record 1 is read and
  // 86 bytes are ignored.
  const qsizetype records = bytes.size() / kCommentRecord;
  for (qsizetype r = 1; r < records; ++r) {  // record 0 is the header
    const char* record = bytes.constData() + r * kCommentRecord;
    // Plain char may be signed, which would turn a length above 127 negative.
    const int kind = static_cast<unsigned char>(record[0]);
    const int length = static_cast<unsigned char>(record[1]);  // at most 255: the text's room
    // Keeps kind - 1 within the five lists.
    if (kind < static_cast<int>(Comment::Wrong) || kind > static_cast<int>(Comment::Confirm)) continue;
    comments.byKind_[static_cast<std::size_t>(kind - 1)] << FromCp1250(record + 2, length);
  }
  return comments;
}

QString HostComments::Pick(Comment kind, Random& rng) const {
  const QStringList& texts = Of(kind);
  if (texts.isEmpty()) return {};
  return texts[RandomInt(rng, 0, static_cast<int>(texts.size()) - 1)];
}

HostLines Confirmation(int helpsLeft, const HostComments& comments, Random& rng) {
  // With no helps left no coin is tossed. Past this line helpsLeft is at least 1, so the index
  // into kLeft stays within 0..2.
  if (helpsLeft <= 0 || RandomInt(rng, 0, 1) == 0) return {comments.Pick(Comment::Confirm, rng), QString()};
  static const char* const kLeft[] = {"Masz jeszcze jedną podpowiedź.", "Masz jeszcze dwie podpowiedzi.",
                                      "Masz jeszcze trzy podpowiedzi."};
  return {QString::fromUtf8(kLeft[std::min(helpsLeft, 3) - 1]), QStringLiteral("To na pewno Twoja ostateczna decyzja ?")};
}

}  // namespace orbik::quiz
