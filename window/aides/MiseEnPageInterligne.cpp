/*
 * Spaces out the lines of a plain text document by correcting what the base layout reports. A new
 * factor only discards the lines already laid out; they are moved later, when a block's rectangle
 * is next asked for.
 */
#include "MiseEnPageInterligne.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

namespace orvalis {

MiseEnPageInterligne::MiseEnPageInterligne(QTextDocument *document) : QPlainTextDocumentLayout(document) {}

void MiseEnPageInterligne::placerInterligne(double interligne)
{
    if (interligne == m_interligne)
        return;
    m_interligne = interligne;
    requestUpdate();
    // Every block is laid out again at its next use.
    for (QTextBlock b = document()->begin(); b.isValid(); b = b.next())
        b.layout()->clearLayout();
    documentChanged(0, 0, document()->characterCount());
}

QRectF MiseEnPageInterligne::blockBoundingRect(const QTextBlock &block) const
{
    QRectF rect = QPlainTextDocumentLayout::blockBoundingRect(block);
    QTextLayout *layout = block.isValid() ? block.layout() : nullptr;
    if (m_interligne == 1.0 || !layout || layout->lineCount() == 0 || !block.isVisible())
        return rect;

    // Each line keeps its text at the top of a box `interligne` times its height.
    const qreal hauteur = layout->lineAt(0).height();
    const qreal pas = hauteur * m_interligne;
    if (layout->lineCount() > 1 && layout->lineAt(1).y() < pas - 0.5) {
        for (int n = 0; n < layout->lineCount(); ++n) {
            QTextLine ligne = layout->lineAt(n);
            ligne.setPosition(QPointF(ligne.x(), n * pas));
        }
    }
    qreal bas = layout->lineCount() * pas;
    // The height is replaced, so the last block needs its bottom margin added again.
    if (!block.next().isValid())
        bas += document()->documentMargin();
    rect.setHeight(bas);
    return rect;
}

} // namespace orvalis
