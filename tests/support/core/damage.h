#pragma once
// Store files damaged, interrupted or left behind as a failing disk or a
// killed program leaves them.
#include <QByteArray>
#include <QString>

namespace orbik::test {

// Writes junk over the second half of the page that holds the index named
// `index` in the closed store at `path`: its entries can no longer be read,
// while the tables' own pages stay as they were.
void DamageIndexPage(const QString& path, const char* index);
// Records that the store in `dataDir` had every page checked today and was
// closed cleanly, so its next opening checks its tables and indexes only.
void MarkPagesCheckedToday(const QString& dataDir);
// A journal as a unit of another store leaves it when its process is
// killed: pages already written over that store (made in `dir`), their old
// contents in the journal.
QByteArray JournalOfAKilledUnit(const QString& dir);

}  // namespace orbik::test
