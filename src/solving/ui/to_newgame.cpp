/*
 * Lets the user set up a board game: one board and up to four players, each with a name and a pawn
 * colour. The slots and the board number are the state, and the widgets are repainted from them.
 * Typing a name, taking a user from the store or clicking a pawn changes one slot, then runs
 * ShowSlot to redraw its panel and Check to decide whether OK may be pressed. Pictures and
 * captions are plain labels, so their clicks arrive through eventFilter. A board choice goes to
 * the settings at once and so outlives a cancelled dialog.
 */
#include "solving/ui/to_newgame.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <tuple>

#include "base/dialogs.h"
#include "base/session.h"
#include "base/setting_keys.h"
#include "choice/ui/to_log.h"
#include "solving/ui/board_pixmaps.h"
#include "store/tdm.h"
#include "widgets/ui/buttons.h"
#include "widgets/ui/field_tidy.h"
#include "widgets/ui/frame.h"

namespace orbik {
namespace {

const QColor kPlayerPanel(175, 175, 179);
const QColor kChosenCaption(0, 0, 255);
// Looks like a tag, so the surname labels are set to plain text; as rich text it could vanish from
// the screen.
const QString kNoSurname = QStringLiteral("<brak>");
constexpr int kFrameWidth = 2;

void SetFrameColour(QLabel* label, const QColor& colour) {
  QPalette p = label->palette();
  p.setColor(QPalette::WindowText, colour);
  label->setPalette(p);
}

// A picture in a frame of its own: the frame's colour is the label's text colour.
QLabel* FramedPicture(const QString& file, const QString& name, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  label->setFrameShape(QFrame::Box);
  label->setFrameShadow(QFrame::Plain);
  label->setLineWidth(kFrameWidth);
  label->setAlignment(Qt::AlignCenter);
  label->setCursor(Qt::PointingHandCursor);
  // A picture that cannot be loaded leaves an empty framed label, which still takes clicks.
  const QPixmap picture = BoardPixmap(file);
  if (!picture.isNull()) label->setPixmap(picture);
  return label;
}

}  // namespace

To_NewGame::To_NewGame(Frame& frame, QWidget* parent) : QDialog(parent), frame_(frame) {
  setObjectName(QStringLiteral("To_NewGame"));
  setWindowTitle(QStringLiteral("NOWA GRA"));
  setModal(true);
  auto* layout = new QVBoxLayout(this);

  layout->addWidget(new QLabel(QStringLiteral("Plansza:"), this));
  auto* boards = new QGridLayout;
  for (int n = 1; n <= board::kBoards; ++n) {
    QLabel* thumbnail = FramedPicture(board::BoardThumbnailFile(n), QStringLiteral("board%1").arg(n), this);
    auto* caption = new QLabel(board::BoardCaption(n), this);
    caption->setObjectName(QStringLiteral("boardCaption%1").arg(n));
    caption->setAlignment(Qt::AlignCenter);
    caption->setCursor(Qt::PointingHandCursor);
    // A QLabel has no clicked signal, so the dialog watches the thumbnail and its caption itself.
    thumbnail->installEventFilter(this);
    caption->installEventFilter(this);
    thumbnails_[static_cast<std::size_t>(n - 1)] = thumbnail;
    captions_[static_cast<std::size_t>(n - 1)] = caption;
    boards->addWidget(thumbnail, 0, n - 1);
    boards->addWidget(caption, 1, n - 1);
  }
  layout->addLayout(boards);

  auto* players = new QGridLayout;
  for (int k = 0; k < board::kSeats; ++k) {
    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("player%1").arg(k + 1));
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setAutoFillBackground(true);
    auto* grid = new QGridLayout(panel);
    grid->addWidget(new QLabel(QStringLiteral("Gracz %1:").arg(k + 1), panel), 0, 0);
    auto* name = new QLineEdit(panel);
    name->setObjectName(QStringLiteral("name%1").arg(k + 1));
    name->setMaxLength(board::kNameLength);
    name->setValidator(new NameCharsValidator(name));
    grid->addWidget(name, 0, 1);
    QPushButton* fromStore = Button(QStringLiteral("Z bazy"), "", panel);
    fromStore->setObjectName(QStringLiteral("fromStore%1").arg(k + 1));
    grid->addWidget(fromStore, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("Nazwisko:"), panel), 1, 0);
    auto* surname = new QLabel(kNoSurname, panel);
    surname->setObjectName(QStringLiteral("surname%1").arg(k + 1));
    surname->setTextFormat(Qt::PlainText);
    grid->addWidget(surname, 1, 1, 1, 2);
    auto* pawns = new QHBoxLayout;
    // Colours are numbered from 1 and the array from 0, so colour c of seat k sits at
    // samples_[k][c - 1].
    for (int c = board::kRed; c <= board::kYellow; ++c) {
      QLabel* sample = FramedPicture(board::PawnSampleFile(c), QStringLiteral("pawn%1_%2").arg(k + 1).arg(c), panel);
      sample->installEventFilter(this);
      samples_[static_cast<std::size_t>(k)][static_cast<std::size_t>(c - 1)] = sample;
      pawns->addWidget(sample);
    }
    pawns->addStretch();
    grid->addLayout(pawns, 2, 0, 1, 3);
    panels_[static_cast<std::size_t>(k)] = panel;
    names_[static_cast<std::size_t>(k)] = name;
    surnames_[static_cast<std::size_t>(k)] = surname;
    // Two panels to a row: slot 3 goes to row 3 / 2 = 1, column 3 % 2 = 1, the lower right.
    players->addWidget(panel, k / 2, k % 2);
    // textEdited fires for the user's typing but not for setText or clear. With textChanged,
    // filling the field in TakeFromStore would run NameTyped and turn a stored user back into a
    // guest.
    connect(name, &QLineEdit::textEdited, this, [this, k](const QString& text) { NameTyped(k, text); });
    connect(fromStore, &QPushButton::clicked, this, [this, k] { TakeFromStore(k); });
  }
  layout->addLayout(players);

  status_ = new QLabel(this);
  status_->setObjectName(QStringLiteral("status"));
  status_->setTextFormat(Qt::PlainText);
  layout->addWidget(status_);
  QPushButton* cancel = nullptr;
  std::tie(ok_, cancel) = AddOkCancelRow(layout, this);
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

  // The remembered board and the empty slots are drawn once the widgets exist, since
  // ShowBoardChoice and ShowSlot go through the arrays filled above.
  board_ = Read(keys::kPlansza);
  ShowBoardChoice();
  for (int k = 0; k < board::kSeats; ++k) ShowSlot(k);
  Check();
  names_[0]->setFocus();
}

void To_NewGame::ChooseBoard(int number) {
  // A number outside 1..kBoards changes neither the choice nor the setting.
  if (number < 1 || number > board::kBoards) return;
  board_ = number;
  Write(keys::kPlansza, number);
  ShowBoardChoice();
}

void To_NewGame::ShowBoardChoice() {
  for (int n = 1; n <= board::kBoards; ++n) {
    const bool chosen = n == board_;
    SetFrameColour(thumbnails_[static_cast<std::size_t>(n - 1)],
                   chosen ? QColor(Qt::black) : palette().color(QPalette::Button));
    SetFrameColour(captions_[static_cast<std::size_t>(n - 1)], chosen ? kChosenCaption : QColor(Qt::black));
  }
}

void To_NewGame::ChooseColour(int slot, int colour) {
  // The colour is stored without a look at the other slots; whether the set of slots is acceptable
  // is left to Check.
  slots_[static_cast<std::size_t>(slot)].colour = colour;
  ShowSlot(slot);
  Check();
}

void To_NewGame::NameTyped(int slot, const QString& text) {
  board::Slot& s = slots_[static_cast<std::size_t>(slot)];
  s.name = text;
  // Any edit by hand makes the slot a guest again, even if the text ends up equal to a stored
  // nick, so the surname of the former user must go too.
  s.stored = false;
  surnames_[static_cast<std::size_t>(slot)]->setText(kNoSurname);
  ShowSlot(slot);
  Check();
}

void To_NewGame::TakeFromStore(int slot) {
  board::Slot& s = slots_[static_cast<std::size_t>(slot)];
  QLineEdit* name = names_[static_cast<std::size_t>(slot)];
  QLabel* surname = surnames_[static_cast<std::size_t>(slot)];
  // Empties the name and the link to a stored user but keeps the pawn colour. Field and slot are
  // cleared together, because clear() does not reach NameTyped.
  const auto empty = [&] {
    s.name.clear();
    s.stored = false;
    name->clear();
    surname->setText(kNoSurname);
  };
  To_log login(frame_, To_log::Mode::Solving, this);
  // Giving up the login empties the slot, even if it held a name before the window opened.
  if (login.exec() != QDialog::Accepted) {
    empty();
  } else if (const QString nick = frame_.session().CurrentNick; nick == kAnonymousNick) {
    // The anonymous user joins as a guest and skips the test for a nick already in use.
    s.name = kAnonymousNick;
    s.stored = false;
    name->setText(s.name);
    surname->setText(kNoSurname);
  } else {
    bool taken = false;
    // Compares with the text of the other three fields, so a guest who typed the same nick counts
    // as well. The slot itself is left out: taking the same user again into the same slot is
    // allowed.
    for (int k = 0; k < board::kSeats; ++k)
      if (k != slot && names_[static_cast<std::size_t>(k)]->text() == nick) taken = true;
    if (taken) {
      frame_.dialogs().Inform2(QStringLiteral("Wybrany użytkownik"), QStringLiteral("bierze już udział w grze"),
                               QStringLiteral("UŻYTKOWNIK"));
      empty();
    } else {
      const UserRow u = frame_.tdm().users().GetUserData(nick);
      s.name = nick;
      // An id of 0 means no stored user: the nick then stays as a guest's name and the surname
      // shows as missing.
      s.stored = frame_.tdm().users().GetUserId(nick) != 0;
      name->setText(nick);
      surname->setText(s.stored ? u.Imie + u' ' + u.Nazwisko : kNoSurname);
    }
  }
  ShowSlot(slot);
  Check();
}

void To_NewGame::ShowSlot(int slot) {
  const board::Slot& s = slots_[static_cast<std::size_t>(slot)];
  QFrame* panel = panels_[static_cast<std::size_t>(slot)];
  // The panel's new background is put into p before the samples are drawn, because the frames of
  // the colours not chosen take it from there and so blend into the panel.
  QPalette p = panel->palette();
  p.setColor(QPalette::Window, s.IsPlayer() ? kPlayerPanel : palette().color(QPalette::Button));
  panel->setPalette(p);
  for (int c = board::kRed; c <= board::kYellow; ++c)
    SetFrameColour(samples_[static_cast<std::size_t>(slot)][static_cast<std::size_t>(c - 1)],
                   c == s.colour ? QColor(Qt::black) : p.color(QPalette::Window));
}

void To_NewGame::Check() {
  // An empty message means the slots are acceptable; otherwise the text tells the user why OK is
  // disabled.
  const QString message = board::CheckSlots(slots_);
  status_->setText(message);
  ok_->setEnabled(message.isEmpty());
}

bool To_NewGame::eventFilter(QObject* watched, QEvent* event) {
  // Acts on the release of a mouse button over a watched label. A handled click returns true and
  // goes no further; other events take the normal path.
  if (event->type() == QEvent::MouseButtonRelease) {
    for (int n = 1; n <= board::kBoards; ++n)
      if (watched == thumbnails_[static_cast<std::size_t>(n - 1)] || watched == captions_[static_cast<std::size_t>(n - 1)]) {
        ChooseBoard(n);
        return true;
      }
    for (int k = 0; k < board::kSeats; ++k)
      for (int c = board::kRed; c <= board::kYellow; ++c)
        if (watched == samples_[static_cast<std::size_t>(k)][static_cast<std::size_t>(c - 1)]) {
          ChooseColour(k, c);
          return true;
        }
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace orbik
