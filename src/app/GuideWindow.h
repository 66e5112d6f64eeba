#pragma once

#include "guide/GuideText.h"

#include <QTextCursor>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPlainTextEdit;

// The filling guide: the municipality's instructions for this return, shown
// beside the form. The text is data; the view is not read-only, so a user
// may mark it up for the run, which changes nothing else. The entries of
// its contents list lead to their blocks, and a find bar searches it.
class GuideWindow : public QWidget
{
    Q_OBJECT

public:
    explicit GuideWindow(QWidget* parent = nullptr);

    QPlainTextEdit* textView() const;
    // The find bar's field; the bar shows while a search is on.
    QLineEdit* findField() const { return m_findField; }
    // What the find bar says of the matches ("2/7", "Nincs találat").
    QString findStatus() const;

    // Shows the guide with the anchor's line at the top of its view; a null
    // anchor, or one that the text no longer has, at the top of the text.
    // The window keeps the place and size it had.
    void showAt(const GuideAnchor& anchor);
    // Whether it was ever shown: the first showing places it.
    bool hasBeenShown() const { return m_shown; }
    // The line at the top of the view.
    int topLine() const;

    // The search: the find bar opens on Ctrl+F, F3 and Shift+F3 (Enter and
    // Shift+Enter in the bar) go to the next and the previous match, and
    // Escape ends it.
    void openSearch();
    void findNext();
    void findPrevious();
    void endSearch();
    bool isSearching() const;
    // Every match of the search, the current one first, as highlighted.
    QList<QTextCursor> highlightedMatches() const;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void loadText() const;
    void scrollToLine(int line);
    // Goes to the match of the term from `from` on (or back), around the
    // end of the text; a term the text lacks leaves the view as it is.
    void findFrom(int from, bool backward);
    // Where the search stands: the start of its match, or where it began.
    int searchPosition() const;
    void highlightMatches();

    QPlainTextEdit* m_text;
    QWidget* m_findBar;
    QLineEdit* m_findField;
    QLabel* m_findStatus;
    QTextCursor m_match;
    mutable bool m_loaded = false;
    bool m_shown = false;
};
