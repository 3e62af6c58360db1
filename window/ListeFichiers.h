#pragma once

#include <QListWidget>

namespace orvalis {

// File1: every file of one folder (no name pattern, no folders), sorted.
// A folder that cannot be read leaves the list as it was: the folder list,
// set with it, says why. A name chosen with the keyboard is told as a click
// on it is; Return and the keypad's Enter ask to open the name selected, as
// a double-click on it does.
class ListeFichiers : public QListWidget
{
    Q_OBJECT

public:
    explicit ListeFichiers(QWidget *parent = nullptr);

    QString dossier() const { return m_dossier; }
    void placerDossier(const QString &dossier);
    // The name selected, or "" when none is.
    QString nomChoisi() const;
    // Lists the folder again, as it is now on disk.
    void relire();
    // Shows nothing, and no folder, until a folder is set again.
    void vider();

signals:
    // The arrows, Space or a letter selected another name: the window takes it as on a click.
    void choixAuClavier();
    // Return or Enter on a selected name: the window opens it as on a double-click.
    void ouvertureAuClavier();

protected:
    void keyPressEvent(QKeyEvent *evenement) override;

private:
    QString m_dossier;
};

} // namespace orvalis
