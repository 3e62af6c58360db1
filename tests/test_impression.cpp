/*
 * Checks the text that print statements leave on a simulated window, and the position where they
 * leave it. Most tests are tables: a data slot fills the rows and the slot of the same name runs
 * once for each. A statement test feeds its list to one fresh window, so the position reached by
 * one statement is where the next begins, then compares the lines and the final position. The
 * remaining tests cover number formatting, clearing, font names and elapsed times.
 */
#include "FauxFenetre.h"
#include "TempsEcoule.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace orvalis;

using Sep = Separateur;
// The macro specialises a Qt template, so it has to stand outside any namespace, with the types'
// full names.
Q_DECLARE_METATYPE(orvalis::Instruction)
Q_DECLARE_METATYPE(QList<orvalis::Instruction>)

// The print statement at 10 pixels a character, 17 a line: zones every 140 px.
class TestImpression : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs a test with its rows by the _data suffix, so both slots must be renamed
    // together.
    void instruction_data();
    void instruction();
    void nombres_data();
    void nombres();
    void fondEffaceToutMaisGardeLaPosition();
    void effacerRevientEnHautAGauche();
    void policesSansEgardALaCasse();
    void tempsEcoule_data();
    void tempsEcoule();
};

void TestImpression::instruction_data()
{
    QTest::addColumn<QList<Instruction>>("instructions");
    QTest::addColumn<QStringList>("lignes");
    // Position after the last statement, in pixels: a finished line gives x = 0 and y one line
    // further down.
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");

    QTest::addRow("text ends the line")
        << QList<Instruction>{{Element(u"Bonjour"_s)}} << QStringList{u"Bonjour"_s} << 0 << 17;
    QTest::addRow("semicolon joins items")
        << QList<Instruction>{{Element(u"Temps= "_s, Sep::PointVirgule), Element(u"02:35"_s)}}
        << QStringList{u"Temps= 02:35"_s} << 0 << 17;
    // 12 characters reach 120 px, so the comma adds two blanks to get to 140.
    QTest::addRow("comma moves to the next zone")
        << QList<Instruction>{{Element(u"Temps= 02:35"_s, Sep::Virgule), Element(u"Suivi: "_s)}}
        << QStringList{u"Temps= 02:35  Suivi: "_s} << 0 << 17;
    // 14 characters end at 140 px, already a zone start, yet the comma goes on to 280: 14 blanks.
    QTest::addRow("comma exactly on a zone start skips to the next")
        << QList<Instruction>{{Element(u"12345678901234"_s, Sep::Virgule), Element(u"x"_s)}}
        << QStringList{u"12345678901234              x"_s} << 0 << 17;
    // Each number has a blank for its sign and one after it, which explains the double blanks
    // around the slash.
    QTest::addRow("numbers bring their blanks")
        << QList<Instruction>{{Element(u"Justes: "_s, Sep::PointVirgule), Element(4, Sep::PointVirgule),
                               Element(u" / "_s, Sep::PointVirgule), Element(5)}}
        << QStringList{u"Justes:  4  /  5 "_s} << 0 << 17;
    // Not even the number's own blanks appear: the two before the percent sign belong to the
    // neighbouring texts.
    QTest::addRow("empty value prints nothing")
        << QList<Instruction>{{Element(u"Réussite: "_s, Sep::PointVirgule),
                               Element(std::optional<double>{}, Sep::PointVirgule), Element(u" %"_s)}}
        << QStringList{u"Réussite:  %"_s} << 0 << 17;
    // The empty statement ends the line left open at y = 0; "suite" is printed at 17 and ends at
    // 34.
    QTest::addRow("trailing semicolon keeps the line, empty statement ends it")
        << QList<Instruction>{{Element(u"Suivi: "_s, Sep::PointVirgule)},
                              {Element(u"V"_s, Sep::PointVirgule)},
                              {Element(u"F"_s, Sep::PointVirgule)},
                              {},
                              {Element(u"suite"_s)}}
        << QStringList{u"Suivi: VF"_s, u"suite"_s} << 0 << 34;
    QTest::addRow("trailing comma keeps the line at the next zone")
        << QList<Instruction>{{Element(u"a"_s, Sep::Virgule)}, {Element(u"b"_s)}}
        << QStringList{u"a             b"_s} << 0 << 17;
    // Two empty statements bring y to 34, where "trois" is printed, and its own end of line makes
    // 51. The skipped rows are not among the expected lines.
    QTest::addRow("empty statements only move down")
        << QList<Instruction>{{}, {}, {Element(u"trois"_s)}}
        << QStringList{u"trois"_s} << 0 << 51;
    QTest::addRow("no wrap past the right edge")
        << QList<Instruction>{{Element(QString(200, u'_'))}} << QStringList{QString(200, u'_')} << 0 << 17;
}

void TestImpression::instruction()
{
    QFETCH(QList<Instruction>, instructions);
    QFETCH(QStringList, lignes);
    QFETCH(int, x);
    QFETCH(int, y);

    FauxFenetre fenetre;
    for (const Instruction &instruction : instructions)
        fenetre.imprimer(instruction);
    QCOMPARE(fenetre.lignes(), lignes);
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    QCOMPARE(fenetre.surface.position(), (Position{x, y}));
}

// Both forms keep the first place for the sign, blank unless negative; only the printed one adds a
// blank at the end.
void TestImpression::nombres_data()
{
    QTest::addColumn<double>("nombre");
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QString>("imprime");
    QTest::addRow("positive") << 5.0 << u" 5"_s << u" 5 "_s;
    QTest::addRow("zero") << 0.0 << u" 0"_s << u" 0 "_s;
    QTest::addRow("negative") << -5.0 << u"-5"_s << u"-5 "_s;
    QTest::addRow("fraction") << 1.5 << u" 1.5"_s << u" 1.5 "_s;
    QTest::addRow("large whole") << 40000.0 << u" 40000"_s << u" 40000 "_s;
}

void TestImpression::nombres()
{
    QFETCH(double, nombre);
    QFETCH(QString, texte);
    QFETCH(QString, imprime);
    QCOMPARE(texteNombre(nombre), texte);
    QCOMPARE(nombreImprime(nombre), imprime);
}

void TestImpression::fondEffaceToutMaisGardeLaPosition()
{
    FauxFenetre fenetre;
    fenetre.imprimer({Element(u"ligne"_s)});
    fenetre.couleurFond(couleur::bleu);
    QVERIFY(fenetre.surface.traces().isEmpty());
    QCOMPARE(fenetre.surface.fond(), couleur::bleu);
    // The statement had ended its line, so 17 shows that the change of background did not send the
    // position back to the top.
    QCOMPARE(fenetre.surface.position(), (Position{0, 17}));
}

void TestImpression::effacerRevientEnHautAGauche()
{
    FauxFenetre fenetre;
    fenetre.couleurTexte(couleur::vertClair);
    fenetre.imprimer({Element(u"ligne"_s)});
    fenetre.effacer();
    QVERIFY(fenetre.surface.traces().isEmpty());
    QCOMPARE(fenetre.surface.position(), (Position{0, 0}));
    fenetre.imprimer({Element(u"vert"_s)});
    // The clearing emptied the list, so the first trace is the text printed since, still in the
    // colour chosen before it.
    QCOMPARE(fenetre.surface.traces().first().couleur, couleur::vertClair);
}

void TestImpression::policesSansEgardALaCasse()
{
    FauxFenetre fenetre;
    fenetre.police(u"comic sans ms"_s);
    QCOMPARE(fenetre.surface.face(), comicSansMs);
    fenetre.police(u"TIMES NEW ROMAN"_s);
    QCOMPARE(fenetre.surface.face(), timesNewRoman);
}

void TestImpression::tempsEcoule_data()
{
    QTest::addColumn<int>("debut");
    QTest::addColumn<int>("fin");
    QTest::addColumn<QString>("texte");
    QTest::addRow("same second") << 100 << 100 << u"00:00"_s;
    QTest::addRow("two minutes thirty-five") << 3600 << 3755 << u"02:35"_s;
    // 3930 seconds are 1 h 05 min 30 s, and only the minutes and seconds are shown.
    QTest::addRow("hours dropped") << 0 << 3600 + 5 * 60 + 30 << u"05:30"_s;
    QTest::addRow("empty start is midnight") << 0 << 8 * 3600 + 5 * 60 + 9 << u"05:09"_s;
    // Ten seconds before midnight and twenty after it make 30.
    QTest::addRow("across midnight") << secondesParJour - 10 << 20 << u"00:30"_s;
}

void TestImpression::tempsEcoule()
{
    QFETCH(int, debut);
    QFETCH(int, fin);
    QFETCH(QString, texte);
    // The qualified name is needed: inside the class, the bare one would find this slot instead of
    // the function under test.
    QCOMPARE(orvalis::tempsEcoule(debut, fin), texte);
}

// Runs without a GUI application, so the tests must not come to need real windows or fonts.
QTEST_GUILESS_MAIN(TestImpression)
#include "test_impression.moc"
