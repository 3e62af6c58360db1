#pragma once

#include "Enregistrement.h"
#include "ParEleve.h"

#include <QWidget>

class QLabel;
class QTableWidget;

namespace orvalis {

// "Par élève": a line per pupil with her figures (ParEleve); a double-click
// or Return on a line asks for her progress.
class VueParEleve : public QWidget
{
    Q_OBJECT

public:
    explicit VueParEleve(QWidget *parent = nullptr);

    void montrer(const QList<Enregistrement> &lignes);
    const QList<BilanEleve> &bilans() const { return m_bilans; }
    QTableWidget *table() const { return m_table; }

signals:
    void progresDemande(const QString &eleve);

protected:
    bool eventFilter(QObject *objet, QEvent *evenement) override;

private:
    void ouvrir(int ligne);

    QLabel *m_message;
    QTableWidget *m_table;
    QList<BilanEleve> m_bilans;
};

} // namespace orvalis
