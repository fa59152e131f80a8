/*
 * Stands in for the user: each call returns at once with an answer the test queued beforehand, and
 * many also note what they were asked. The text windows draw on one shared queue and the file
 * choosers on another, so answers must be queued in the order the code under test asks for them.
 * An exhausted queue gives an empty string.
 */
#include "support/core/recording_dialogs.h"

namespace orbik::test {

// A message without a cancel button returns true whatever `answer` holds; only a cancellable
// question uses it.
bool RecordingDialogs::Ask(const QString& caption, const QString& first, const QString& second, const QString& third,
                           bool withCancel) {
  messages.push_back({caption, first, second, third, withCancel});
  return withCancel ? answer : true;
}
QString RecordingDialogs::NextInput() { return inputs.isEmpty() ? QString() : inputs.takeFirst(); }
QString RecordingDialogs::Password() { return NextInput(); }
QString RecordingDialogs::InputValue(const QString&, const QString&, int) { return NextInput(); }
QString RecordingDialogs::ChangeValue(const QString&, const QString&, int) { return NextInput(); }
QString RecordingDialogs::PickFromList(const QString&, const QString&, const QStringList&, int) { return NextInput(); }
// Records its arguments before taking the answer, so a showing is noted even when no input is
// left.
QString RecordingDialogs::ChangeByChoosing(const QString& caption, const QString& current, const QStringList& choices,
                                           bool allowTyping, int maxLength) {
  choosings.push_back({caption, current, choices, allowTyping, maxLength});
  return NextInput();
}
// The count goes up on every showing, even past the scripted answers: with {true}, the first call
// gives true, the second false, and `repairs` is 2.
bool RecordingDialogs::Repair() {
  const size_t i = static_cast<size_t>(repairs++);
  return i < repairAnswers.size() && repairAnswers[i];
}
void RecordingDialogs::StartProgress(const QString& caption, int maximum) {
  progressCaption = caption;
  progressMaximum = maximum;
  progressShown = true;
}
// Positions pile up over successive progress windows, as starting a new one doesn't clear the
// gauge.
void RecordingDialogs::StepProgress(int position) { gauge << position; }
// Caption and maximum stay readable after the window ends.
void RecordingDialogs::EndProgress() { progressShown = false; }
QString RecordingDialogs::ChooseFileToOpen(const QString& caption, const QString& folder, const QString& filter) {
  fileChoices.push_back({caption, folder, filter, QString(), false});
  return files.isEmpty() ? QString() : files.takeFirst();
}
// The `save` flag is what tells this record from one made by the open chooser, and both take from
// `files`.
QString RecordingDialogs::ChooseFileToSave(const QString& caption, const QString& folder, const QString& filter,
                                           const QString& suffix) {
  fileChoices.push_back({caption, folder, filter, suffix, true});
  return files.isEmpty() ? QString() : files.takeFirst();
}
// Gives an empty string when nothing was asked, while a recorded message always has its two bars.
QString RecordingDialogs::Last() const {
  if (messages.empty()) return {};
  const Message& m = messages.back();
  return m.first + u'|' + m.second + u'|' + m.third;
}

}  // namespace orbik::test
