#pragma once

#include "ActionsMenu.h"
#include "Controles.h"
#include "Dialogues.h"
#include "Etat.h"
#include "OperationsFenetre.h"
#include "Reglages.h"

#include <QMainWindow>

#include <memory>

class QAction;

namespace orvalis {

class AidesLecture;
class CarnetClasse;
class Clignotement;
class Horloge;
class OperationsQt;

// The program's only window: it owns the state of the work, the settings and
// every control, and hands each event to the procedure that does the work.
class Form1 : public QMainWindow
{
    Q_OBJECT

public:
    // The controls, named as the program names them.
    using Controles = orvalis::Controles;

    // Without dialogs of its own the window uses Qt's.
    explicit Form1(const Reglages &reglages, std::unique_ptr<Dialogues> dialogues = {},
                   QWidget *parent = nullptr);
    ~Form1() override;

    // Event handlers, named after the control and the event.
    void Form_Load();
    void open_Click();
    void edite_Click();
    void save_Click();
    void questionnaire_Click();
    void carnet_Click();
    void quit_Click();
    void imprésultats_Click();
    void Aide_Click();
    void resolution_Click();
    void Manuel_Click();
    void vers_Click();
    void adaptations_Click();
    void File1_Click();
    void File1_DblClick();
    void Drive1_Change();
    void Dir1_Change();
    void Question_Click();
    void fin_Click();
    void Timer1_Timer();

    // Shows the window centred on its screen.
    void montrerAuCentre();

    Etat &etat() { return m_etat; }
    const Reglages &reglages() const { return m_reglages; }
    OperationsFenetre &operations();
    AidesLecture &aides() { return *m_aides; }
    CarnetClasse &carnet() { return *m_carnet; }
    const Controles &controles() const { return m_controles; }
    QWidget *controle(Controle controle) const;
    QAction *menu(ElementMenu element) const;

protected:
    void closeEvent(QCloseEvent *event) override;
    bool event(QEvent *evenement) override;

private:
    void creerControles();
    void creerMenus();
    void habiller();
    void enchainer();
    void refusListe(const QString &message);

    Etat m_etat;
    Reglages m_reglages;
    std::unique_ptr<Dialogues> m_dialogues;
    Controles m_controles;
    ActionsMenu m_menus;
    std::unique_ptr<OperationsQt> m_operations;
    AidesLecture *m_aides = nullptr;
    std::unique_ptr<CarnetClasse> m_carnet;
    Horloge *m_horloge = nullptr;
    std::unique_ptr<Clignotement> m_clignotement;
};

} // namespace orvalis
