#pragma once
// Where a box's caption and unit stand as a reader sees the window: the
// caption (the label tied to the box as its buddy) before the box, the unit
// right after it on its row.

#include <QLabel>
#include <QLineEdit>
#include <QRect>
#include <QTest>
#include <QWidget>
#include <cstdlib>

namespace merivant::gui {

inline QRect InWindow(const QWidget* w) { return QRect(w->mapTo(w->window(), QPoint(0, 0)), w->size()); }

inline bool OnOneRow(const QRect& a, const QRect& b) {
  return std::abs(a.center().y() - b.center().y()) <= std::max(a.height(), b.height()) / 2;
}

// Read before: left of it on its row, or above it and over its column.
inline bool ReadBefore(const QRect& first, const QRect& second) {
  if (OnOneRow(first, second)) return first.right() < second.left();
  return first.bottom() < second.top() && first.left() <= second.right() &&
         first.right() >= second.left();
}

// The one label tied to the box as its caption; nullptr for none or several.
inline QLabel* TiedCaption(const QWidget* box) {
  QLabel* found = nullptr;
  for (QLabel* label : box->window()->findChildren<QLabel*>()) {
    if (label->buddy() != box) continue;
    if (found) return nullptr;
    found = label;
  }
  return found;
}

// The nearest label or box to the right of `box` on its row, of those shown.
inline QWidget* NextOnRow(const QWidget* box) {
  const QRect at = InWindow(box);
  QWidget* nearest = nullptr;
  int gap = 0;
  for (QWidget* w : box->window()->findChildren<QWidget*>()) {
    if (!w->isVisible() || (!qobject_cast<QLabel*>(w) && !qobject_cast<QLineEdit*>(w))) continue;
    const QRect r = InWindow(w);
    if (!OnOneRow(r, at) || r.left() <= at.right()) continue;
    if (!nearest || r.left() - at.right() < gap) {
      nearest = w;
      gap = r.left() - at.right();
    }
  }
  return nearest;
}

// One row as the reader sees it: the caption tied to the box reads `caption`
// and stands before the box; the next label on its row reads `unit`. An
// empty text is not checked.
inline void CheckBoxRow(QWidget* box, const QString& caption, const QString& unit) {
  const QByteArray name = box->objectName().toUtf8();
  if (!caption.isEmpty()) {
    QLabel* label = TiedCaption(box);
    QVERIFY2(label, name.constData());
    QCOMPARE(label->text(), caption);
    QVERIFY2(ReadBefore(InWindow(label), InWindow(box)), name.constData());
  }
  if (!unit.isEmpty()) {
    auto* after = qobject_cast<QLabel*>(NextOnRow(box));
    QVERIFY2(after, name.constData());
    QCOMPARE(after->text(), unit);
  }
}

}  // namespace merivant::gui
