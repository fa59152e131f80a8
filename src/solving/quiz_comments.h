#pragma once
// The quiz show host's comments, read from kom.mln: records of 257 bytes (the
// kind, the text's length, 255 bytes of text in code page 1250), the first
// of them a header that is never used.
#include <QString>
#include <QStringList>
#include <array>

#include "base/random.h"

namespace orbik::quiz {

// The kinds of comment.
enum class Comment { Wrong = 1, Right = 2, Resigned = 3, Grade = 4, Confirm = 5 };

inline constexpr int kCommentRecord = 257;

class HostComments {
 public:
  HostComments() = default;
  // The comments of a file; none when it cannot be read. A file cut short
  // is read up to its last whole record.
  static HostComments Read(const QString& path);
  // The same from the file's bytes.
  static HostComments Parse(const QByteArray& bytes);

  const QStringList& Of(Comment kind) const { return byKind_[Index(kind)]; }
  // One comment of the kind chosen uniformly; empty when the kind has none.
  QString Pick(Comment kind, Random& rng) const;

 private:
  static std::size_t Index(Comment kind) { return static_cast<std::size_t>(kind) - 1; }
  std::array<QStringList, 5> byKind_;
};

// What the host says: two lines.
struct HostLines {
  QString first, second;
  bool operator==(const HostLines&) const = default;
};

// The question before an answer or resignation is taken, with `helpsLeft`
// helps still unused: with none left, or at even odds, a confirmation
// comment alone; otherwise how many helps are left over "To na pewno Twoja
// ostateczna decyzja ?".
HostLines Confirmation(int helpsLeft, const HostComments& comments, Random& rng);

}  // namespace orbik::quiz
