/*
 * Checks lireGift, which turns GIFT text into questions plus a report of what was dropped, and
 * ecrireGift, which turns questions back into GIFT bytes or gives a reason for refusing. Tables
 * feed the tests: exact readings, exact writings, refusals, then a round trip in which the reader
 * must give back what the writer made. The reading tests also store their texts in a shared list,
 * which the damaged-input test joins, cuts and thins out. That test therefore depends on the
 * reading tests having run before it in the same process.
 */
#include "Gift.h"
#include "VerificationQuestionnaire.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace orvalis;

namespace {

// The right answer's number counts from 1, as a double: 2 means the second answer. Being a double,
// it also lets a table hold a value such as 1.5.
QuestionLue question(const QString &texte, const QStringList &reponses, double bonne)
{
    return QuestionLue{texte, QList<QString>(reponses.begin(), reponses.end()), bonne};
}

// The right answer is 1 for Vrai and 2 for Faux; the answers stand in that order, which the
// comparisons with the reader's result rely on.
QuestionLue vraiFaux(const QString &texte, int bonne)
{
    return question(texte, {u"Vrai"_s, u"Faux"_s}, bonne);
}

// Every text between « », so that a blank at either end shows.
QString decrire(const QList<QuestionLue> &questions)
{
    QString texte;
    for (const QuestionLue &q : questions) {
        // One arg() on a fresh literal per text: a text holding « %50% » is inserted once and
        // never searched for place markers itself.
        texte += u"«%1»"_s.arg(q.texte);
        for (const QString &reponse : q.reponses)
            texte += u" «%1»"_s.arg(reponse);
        // 17 significant digits tell any two doubles apart, while whole numbers stay short: 1
        // gives « bonne 1 ».
        texte += u" bonne %1\n"_s.arg(QString::number(q.bonne, 'g', 17));
    }
    return texte;
}

// Joins place and reason into one string, such as « ligne 1 : image retirée », so that a whole
// report compares with a plain list.
QStringList lignesRapport(const Importation &importation)
{
    QStringList lignes;
    for (const LigneRapport &ligne : importation.rapport)
        lignes << ligne.ou + u" : "_s + ligne.raison;
    return lignes;
}

// The GIFT texts of the reading table, for the tests that feed the reader
// damaged input.
QStringList &fixtures()
{
    // A function's static, so the list lasts from one test to the next; callers append through the
    // returned reference.
    static QStringList textes;
    return textes;
}

// What must hold of any reading, whatever the input.
void verifierCoherence(const Importation &importation)
{
    // A failing QCOMPARE or QVERIFY returns from this helper only, not from the test that called
    // it. A caller that goes on afterwards must look at QTest::currentTestFailed().
    QCOMPARE(importation.format, FormatImporte::Gift);
    // The two lists run in parallel: the origin at an index belongs to the question at that index.
    QCOMPARE(importation.origines.size(), importation.questions.size());
    for (const QuestionLue &q : importation.questions) {
        QVERIFY(q.reponses.size() >= 2 && q.reponses.size() <= 10);
        QVERIFY(q.bonne >= 1 && q.bonne <= q.reponses.size());
        // Line breaks inside a text must have been folded into blanks. Tabs are not checked, since
        // the reader keeps them.
        QVERIFY(!q.texte.contains(u'\n') && !q.texte.contains(u'\r'));
        for (const QString &reponse : q.reponses)
            QVERIFY(!reponse.contains(u'\n') && !reponse.contains(u'\r'));
    }
}

} // namespace

// Qt Test runs the private slots in the order of their declaration and calls the matching _data
// slot before its test. Keep the reading tests above entreeAbimee, which needs the texts they
// collect.
class TestGift : public QObject
{
    Q_OBJECT

private slots:
    void lecture_data();
    void lecture();
    void lectureHtml_data();
    void lectureHtml();
    void entreeAbimee();
    void ecriture_data();
    void ecriture();
    void refus_data();
    void refus();
    void allerRetour_data();
    void allerRetour();
};

void TestGift::lecture_data()
{
    QTest::addColumn<QString>("gift");
    QTest::addColumn<QList<QuestionLue>>("questions");
    QTest::addColumn<QStringList>("origines");
    QTest::addColumn<QStringList>("rapport");

    // Adds a row and keeps its text for entreeAbimee. A row without a report expects a reading in
    // which nothing is reported as dropped.
    auto ajouter = [](const char *nom, const QString &gift, const QList<QuestionLue> &questions,
                      const QStringList &origines, const QStringList &rapport = {}) {
        fixtures() << gift;
        // addRow takes a printf format, so the name goes through "%s": a name such as « ~%100% est
        // la bonne réponse » would otherwise be read as conversions.
        QTest::addRow("%s", nom) << gift << questions << origines << rapport;
    };

    ajouter("choix, une bonne réponse",
            u"Quelle est la couleur du ciel par beau temps ?\n{=bleu ~vert ~rouge}\n"_s,
            {question(u"Quelle est la couleur du ciel par beau temps ?"_s, {u"bleu"_s, u"vert"_s, u"rouge"_s}, 1)},
            {u"ligne 1"_s});
    ajouter("réponses sur plusieurs lignes, la bonne au milieu",
            u"Combien de pattes a une araignée ? {\n  ~six\n  =huit\n  ~dix\n}"_s,
            {question(u"Combien de pattes a une araignée ?"_s, {u"six"_s, u"huit"_s, u"dix"_s}, 2)}, {u"ligne 1"_s});
    // A credit of 100 % makes a « ~ » answer the right one, here number 2, and a credit of 0 % is
    // an ordinary wrong answer. Neither leaves a line in the report.
    ajouter("~%100% est la bonne réponse",
            u"Quel oiseau ne vole pas ?{~le moineau ~%100%l'autruche ~%0%la mouette}"_s,
            {question(u"Quel oiseau ne vole pas ?"_s, {u"le moineau"_s, u"l'autruche"_s, u"la mouette"_s}, 2)},
            {u"ligne 1"_s});
    // Partly credited answers stay in the question as wrong ones, and each loss is reported under
    // the answer's own number. The penalty is told without its sign (-25 gives 25 %), and 33.3 is
    // written with a decimal comma.
    ajouter("crédit partiel, négatif, décimal",
            u"Quel animal aboie ?\n{~%50%le renard =le chien ~%-25%le poisson ~%33.3%le loup}"_s,
            {question(u"Quel animal aboie ?"_s, {u"le renard"_s, u"le chien"_s, u"le poisson"_s, u"le loup"_s}, 2)},
            {u"ligne 1"_s},
            {u"ligne 1 : réponse 1 : crédit partiel de 50 % abandonné, comptée fausse"_s,
             u"ligne 1 : réponse 3 : pénalité de 25 % abandonnée"_s,
             u"ligne 1 : réponse 4 : crédit partiel de 33,3 % abandonné, comptée fausse"_s});
    // Feedback after « # » is dropped without a report. The « -> » in the last question lies in
    // feedback, so it must not turn the question into a matching one.
    ajouter("vrai ou faux, les quatre écritures (en minuscules aussi), avec rétroactions",
            u"Le soleil est une étoile.{T}\n\nLa lune est une planète.{F}\n\n"
            "L'eau gèle à zéro degré. {TRUE#Non, relis.#Oui !}\n\n"
            "Les poissons respirent avec des poumons.\n{ FALSE ####Ils ont des branchies. }\n\n"
            "Le chat aboie.{false}\n\n"
            "La flèche indique le nord.{T#Non : regarde -> en haut.#Oui.}\n"_s,
            {vraiFaux(u"Le soleil est une étoile."_s, 1), vraiFaux(u"La lune est une planète."_s, 2),
             vraiFaux(u"L'eau gèle à zéro degré."_s, 1), vraiFaux(u"Les poissons respirent avec des poumons."_s, 2),
             vraiFaux(u"Le chat aboie."_s, 2), vraiFaux(u"La flèche indique le nord."_s, 1)},
            {u"ligne 1"_s, u"ligne 3"_s, u"ligne 5"_s, u"ligne 7"_s, u"ligne 10"_s, u"ligne 12"_s});
    // When text follows the braces, five underscores take their place, even if that text is just a
    // full stop. Braces at the very end of a question leave no such mark.
    ajouter("mots manquants",
            u"Le chat {=attrape ~mange ~regarde} la souris.\n\n"
            "{=Le loup ~Le mouton} hurle la nuit.\n\n"
            "La Loire se jette dans {~la Manche =l'océan Atlantique}.\n\n"
            "La baleine {F} un poisson.\n"_s,
            {question(u"Le chat _____ la souris."_s, {u"attrape"_s, u"mange"_s, u"regarde"_s}, 1),
             question(u"_____ hurle la nuit."_s, {u"Le loup"_s, u"Le mouton"_s}, 1),
             question(u"La Loire se jette dans _____."_s, {u"la Manche"_s, u"l'océan Atlantique"_s}, 2),
             vraiFaux(u"La baleine _____ un poisson."_s, 2)},
            {u"ligne 1"_s, u"ligne 3"_s, u"ligne 5"_s, u"ligne 7"_s});
    // An escaped « n » becomes a blank, since a question's text holds no line break. A backslash
    // before a character that GIFT does not escape stays, so « \(x\) » comes through unchanged.
    ajouter("chaque échappement",
            u"Dans \\{a\\} \\~ b \\= c \\# d \\: e \\\\ f, que lit-on ?\\nRéponds.\n"
            "{=le signe \\~ ~le signe \\= ~le signe \\# ~les signes \\{\\} ~deux\\:points ~une barre \\\\ ~\\(x\\)}"_s,
            {question(u"Dans {a} ~ b = c # d : e \\ f, que lit-on ? Réponds."_s,
                      {u"le signe ~"_s, u"le signe ="_s, u"le signe #"_s, u"les signes {}"_s, u"deux:points"_s,
                       u"une barre \\"_s, u"\\(x\\)"_s},
                      1)},
            {u"ligne 1"_s});
    ajouter("commentaires, noms, catégories",
            u"// Les saisons, pour le CE1\n$CATEGORY: $course$/Saisons\n\n"
            "::Printemps:: Quelle saison vient après l'hiver ? {\n// celle des fleurs\n=le printemps\n~l'automne\n}\n\n"
            "// sans nom\n::Heure\\: midi::Quand déjeune-t-on ?{=à midi ~à minuit}\n"_s,
            {question(u"Quelle saison vient après l'hiver ?"_s, {u"le printemps"_s, u"l'automne"_s}, 1),
             question(u"Quand déjeune-t-on ?"_s, {u"à midi"_s, u"à minuit"_s}, 1)},
            {u"ligne 4"_s, u"ligne 11"_s});
    // Just one known marker is taken off the front, so « [plain][html] reste » keeps « [html] ».
    // Other brackets, such as « [2 + 2] », are text, and markdown's stars stay as written.
    ajouter("marqueurs de format",
            u"::Un::[moodle]Qui pond des œufs ?{=[plain]la poule ~le chat}\n\n"
            "[plain]Combien font [2 + 2] ?{~trois =[markdown]quatre}\n\n"
            "::Trois::[markdown]Le *renard* est-il rusé ?{T}\n\n"
            "[plain][html] reste du texte.{=oui ~non}\n"_s,
            {question(u"Qui pond des œufs ?"_s, {u"la poule"_s, u"le chat"_s}, 1),
             question(u"Combien font [2 + 2] ?"_s, {u"trois"_s, u"quatre"_s}, 2),
             vraiFaux(u"Le *renard* est-il rusé ?"_s, 1), question(u"[html] reste du texte."_s, {u"oui"_s, u"non"_s}, 1)},
            {u"ligne 1"_s, u"ligne 3"_s, u"ligne 5"_s, u"ligne 7"_s});
    ajouter("rétroactions",
            u"Que fait l'ours en hiver ?{\n=il hiberne#Bravo !\n~il migre#Relis le texte.\n~il chasse # Non.\n"
            "####Le texte le dit au début.\n}"_s,
            {question(u"Que fait l'ours en hiver ?"_s, {u"il hiberne"_s, u"il migre"_s, u"il chasse"_s}, 1)},
            {u"ligne 1"_s});
    // A line break and the blanks around it fold into one blank, while a tab or a double blank
    // within a line is kept: « Le  renard » still has its two blanks.
    ajouter("question et réponses sur plusieurs lignes, blancs aux extrémités",
            u"   Quel est le nom\n   du héros\tde l'histoire ?   \n{\n=  Le petit\n\t prince  \n~ Le  renard}"_s,
            {question(u"Quel est le nom du héros\tde l'histoire ?"_s, {u"Le petit prince"_s, u"Le  renard"_s}, 1)},
            {u"ligne 1"_s});
    ajouter("fins de ligne CR LF et CR",
            u"Où vit le poisson ?\r\n{=dans l'eau\r\n~dans un arbre}\r\n\r\n"
            "Où vit l'oiseau ?\r{~dans l'eau =dans un nid}\r\r// fin\r"_s,
            {question(u"Où vit le poisson ?"_s, {u"dans l'eau"_s, u"dans un arbre"_s}, 1),
             question(u"Où vit l'oiseau ?"_s, {u"dans l'eau"_s, u"dans un nid"_s}, 2)},
            {u"ligne 1"_s, u"ligne 5"_s});
    // The mark must go before parsing; otherwise the text would not begin with « :: » and the name
    // would not be recognised.
    ajouter("marque d'ordre des octets au début",
            u"\uFEFF::Q::Quel fruit est jaune ?{=la banane ~la fraise}"_s,
            {question(u"Quel fruit est jaune ?"_s, {u"la banane"_s, u"la fraise"_s}, 1)}, {u"ligne 1"_s});
    ajouter("ce qui n'entre pas, et ce qui suit entre",
            u"Capitale de la France ?{=Paris =paris}\n\n"
            "::Date::En quelle année ?{#1789}\n\n"
            "Associe chaque animal à son cri.{\n=le chat -> miaule\n=le chien -> aboie\n}\n\n"
            "Raconte ta journée.{}\n\n"
            "Lis le texte puis réponds\naux questions.\n\n"
            "Quels sont des mammifères ?{=la vache =le chat ~la truite}\n\n"
            "Quels sont des oiseaux ?{~%50%le merle ~%50%la pie ~%-100%le lézard}\n\n"
            "Choisis une lettre.{=a ~b ~c ~d ~e ~f ~g ~h ~i ~j ~k}\n\n"
            "Une seule réponse ?{~%100%oui}\n\n"
            "Le cheval a {=quatre ~deux} pattes et {~une =une} queue.\n\n"
            "Où dort le hibou ?{=dans un arbre ~dans l'eau\n\n~dans un terrier}\n\n"
            "::Sans fin du nom: Qui chante ?{=le coq ~la table}\n\n"
            "Qui {a {=b ~c}}\n\n"
            "Le lapin mange-t-il des carottes ?{T}\n"_s,
            {vraiFaux(u"Le lapin mange-t-il des carottes ?"_s, 1)}, {u"ligne 33"_s},
            {u"ligne 1 : question à réponse courte : non importée"_s,
             u"ligne 3 : question numérique : non importée"_s,
             u"ligne 5 : appariement : non importé"_s,
             u"ligne 10 : composition : non importée"_s,
             u"ligne 12 : description : non importée"_s,
             u"ligne 15 : choix multiple à plusieurs bonnes réponses : non importée"_s,
             u"ligne 17 : choix multiple sans réponse entièrement juste : non importée"_s,
             u"ligne 19 : plus de 10 réponses : non importée"_s,
             u"ligne 21 : choix multiple à une seule réponse : non importée"_s,
             u"ligne 23 : plus d'une paire d'accolades : non importée"_s,
             u"ligne 25 : « { » sans « } » : non importée"_s,
             u"ligne 27 : « } » sans « { » : non importée"_s,
             u"ligne 29 : nom sans « :: » de fin : non importée"_s,
             u"ligne 31 : « { » dans les réponses : non importée"_s});
    // Images are removed from questions and answers alike, in markdown, as a tag or as a bare file
    // reference, with the blanks around them tidied. Under [plain] the same mark is ordinary text,
    // so it stays and nothing is reported.
    ajouter("images hors HTML",
            u"Regarde ![un chat](@@PLUGINFILE@@/chat.png) puis réponds : que boit-il ?{=du lait ~du café}\n\n"
            "Quel animal ? <img src\\=\"@@PLUGINFILE@@/vache.png\" alt\\=\"\">{=la vache ~le cochon}\n\n"
            "Quelle forme ?{=un rond @@PLUGINFILE@@/rond.png ~un carré}\n\n"
            "[plain]Sans image : @@PLUGINFILE@@ reste écrit.{=oui ~non}\n"_s,
            {question(u"Regarde puis réponds : que boit-il ?"_s, {u"du lait"_s, u"du café"_s}, 1),
             question(u"Quel animal ?"_s, {u"la vache"_s, u"le cochon"_s}, 1),
             question(u"Quelle forme ?"_s, {u"un rond"_s, u"un carré"_s}, 1),
             question(u"Sans image : @@PLUGINFILE@@ reste écrit."_s, {u"oui"_s, u"non"_s}, 1)},
            {u"ligne 1"_s, u"ligne 3"_s, u"ligne 5"_s, u"ligne 7"_s},
            {u"ligne 1 : image retirée"_s, u"ligne 3 : image retirée"_s, u"ligne 5 : image retirée"_s});
    ajouter("rien que des commentaires", u"// rien\n\n$CATEGORY: vide\n\n\n"_s, {}, {});
    ajouter("vide", QString(), {}, {});
}

void TestGift::lecture()
{
    QFETCH(QString, gift);
    QFETCH(QList<QuestionLue>, questions);
    QFETCH(QStringList, origines);
    QFETCH(QStringList, rapport);

    const Importation lue = lireGift(gift);
    // Compared as text first, so that a failure shows the differing questions in readable form;
    // the equality on the next line then compares the values themselves.
    QCOMPARE(decrire(lue.questions), decrire(questions));
    QVERIFY(lue.questions == questions);
    QCOMPARE(QStringList(lue.origines.begin(), lue.origines.end()), origines);
    QCOMPARE(lignesRapport(lue), rapport);
    verifierCoherence(lue);
}

// [html] text is made plain by the program's HTML cleaning.
void TestGift::lectureHtml_data()
{
    QTest::addColumn<QString>("gift");
    QTest::addColumn<QList<QuestionLue>>("questions");
    QTest::addColumn<QStringList>("rapport");

    // The [html] marker on the question also governs its answers: their tags and entities are
    // cleaned although they carry no marker.
    QTest::addRow("balises, entités, réponses en HTML comme la question")
        << u"[html]<p>Qui gagne la <b>course</b>\n dans la fable ?</p>{=<i>la tortue</i> ~le li&egrave;vre}"_s
        << QList<QuestionLue>{question(u"Qui gagne la course dans la fable ?"_s, {u"la tortue"_s, u"le lièvre"_s}, 1)}
        << QStringList();
    // The entities contain « # » and « & » outside the braces; they must become characters without
    // disturbing the search for the missing word's place.
    QTest::addRow("entités échappées, mot manquant")
        << u"[html]Le &laquo;loup&#187; {=ne dort pas ~dort} &amp; guette."_s
        << QList<QuestionLue>{question(u"Le «loup» _____ & guette."_s, {u"ne dort pas"_s, u"dort"_s}, 1)}
        << QStringList();
    QTest::addRow("image")
        << u"[html]<p>Quel est cet animal ?</p><p><img src\\=\"@@PLUGINFILE@@/ours.png\" alt\\=\"un ours\"></p>"
           "{=un ours ~un lion}"_s
        << QList<QuestionLue>{question(u"Quel est cet animal ?"_s, {u"un ours"_s, u"un lion"_s}, 1)}
        << QStringList{u"ligne 1 : image retirée"_s};
}

void TestGift::lectureHtml()
{
    QFETCH(QString, gift);
    QFETCH(QList<QuestionLue>, questions);
    QFETCH(QStringList, rapport);

    // Added while the test runs, not in its table, so the HTML texts reach entreeAbimee once their
    // rows have been executed.
    fixtures() << gift;
    const Importation lue = lireGift(gift);
    QCOMPARE(decrire(lue.questions), decrire(questions));
    QCOMPARE(lignesRapport(lue), rapport);
}

// Whatever is cut off or missing, the reader says what it can and goes on.
void TestGift::entreeAbimee()
{
    // Fails when this test is run alone, because the list is then empty and the loops would check
    // next to nothing.
    QVERIFY(!fixtures().isEmpty());
    // A blank line separates GIFT questions, so the joined texts do not run into one another.
    const QString tout = fixtures().join(u"\n\n"_s);
    // Goes from the empty text up to and including the whole one, which is why the bound is « <=
    // ».
    for (qsizetype longueur = 0; longueur <= tout.size(); ++longueur) {
        verifierCoherence(lireGift(QStringView(tout).first(longueur)));
        // The helper's failure does not stop this loop by itself; the QFAIL does, and names the
        // length that reproduces it.
        if (QTest::currentTestFailed())
            QFAIL(qPrintable(u"coupé après %1 caractères"_s.arg(longueur)));
    }
    // Each turn reads nearly the whole text again, so the running time grows with the square of
    // the collected texts. Removing a single character unbalances braces, names and escapes in
    // turn.
    for (qsizetype ote = 0; ote < tout.size(); ++ote) {
        verifierCoherence(lireGift(QString(tout).remove(ote, 1)));
        if (QTest::currentTestFailed())
            QFAIL(qPrintable(u"sans le caractère %1"_s.arg(ote)));
    }
}

void TestGift::ecriture_data()
{
    QTest::addColumn<QList<QuestionLue>>("questions");
    QTest::addColumn<QString>("gift");

    QTest::addRow("une question")
        << QList<QuestionLue>{question(u"Quel animal hurle à la lune ?"_s, {u"le loup"_s, u"le mouton"_s}, 1)}
        << u"::Q1::[plain]Quel animal hurle à la lune ? {\n\t=le loup\n\t~le mouton\n}\n"_s;
    QTest::addRow("deux questions, une ligne vide entre elles")
        << QList<QuestionLue>{question(u"Un ?"_s, {u"a"_s, u"b"_s, u"c"_s}, 3), question(u"Deux ?"_s, {u"d"_s, u"e"_s}, 2)}
        << u"::Q1::[plain]Un ? {\n\t~a\n\t~b\n\t=c\n}\n\n::Q2::[plain]Deux ? {\n\t~d\n\t=e\n}\n"_s;
    // The colon is escaped too, or « ::i » could pass for a name. The answer « T » needs nothing:
    // behind its « = » it is an ordinary choice.
    QTest::addRow("chaque caractère de GIFT échappé")
        << QList<QuestionLue>{question(u"a~b=c#d{e}f:g\\h ::i ####"_s, {u"=j"_s, u"~k"_s, u"#l"_s, u"T"_s}, 4)}
        << u"::Q1::[plain]a\\~b\\=c\\#d\\{e\\}f\\:g\\\\h \\:\\:i \\#\\#\\#\\# {\n\t~\\=j\n\t~\\~k\n\t~\\#l\n\t=T\n}\n"_s;
    // An answer that starts with « % » gets an explicit credit in front, %0% when wrong and %100%
    // when right; otherwise « %20% des voix » would be read as a credit of 20 %. One that starts
    // with « [ » gets [plain], which uses up the single marker the reader takes off.
    QTest::addRow("réponse qui commence comme un crédit ou un marqueur")
        << QList<QuestionLue>{question(u"Combien ?"_s, {u"%20% des voix"_s, u"%5"_s, u"[html] tel quel"_s, u"[x]"_s}, 2)}
        << u"::Q1::[plain]Combien ? {\n\t~%0%%20% des voix\n\t~%100%%5\n\t~[plain][html] tel quel\n\t~[plain][x]\n}\n"_s;
    // Blanks are trimmed at the ends only; the one inside « là bas » stays.
    QTest::addRow("blancs aux extrémités")
        << QList<QuestionLue>{question(u"  Où ?\t"_s, {u" ici "_s, u"là bas"_s}, 1)}
        << u"::Q1::[plain]Où ? {\n\t=ici\n\t~là bas\n}\n"_s;
}

void TestGift::ecriture()
{
    QFETCH(QList<QuestionLue>, questions);
    QFETCH(QString, gift);

    // Starts out filled, so the test proves that a successful writing clears the reason.
    QString raison = u"pas encore dite"_s;
    const auto octets = ecrireGift(questions, raison);
    QVERIFY2(octets, qPrintable(raison));
    QCOMPARE(raison, QString());
    QCOMPARE(QString::fromUtf8(*octets), gift);
    // The comparison above is the readable one; this one holds the bytes themselves to UTF-8,
    // since decoding can hide a difference.
    QCOMPARE(*octets, gift.toUtf8());
}

void TestGift::refus_data()
{
    QTest::addColumn<QList<QuestionLue>>("questions");

    // A valid question put ahead of a bad one: a single bad question must refuse the whole list,
    // not just be left out.
    const QuestionLue bonne = question(u"Juste ?"_s, {u"oui"_s, u"non"_s}, 1);
    QTest::addRow("aucune bonne réponse") << QList<QuestionLue>{bonne, question(u"Q"_s, {u"a"_s, u"b"_s}, 0)};
    QTest::addRow("bonne réponse hors des réponses") << QList<QuestionLue>{question(u"Q"_s, {u"a"_s, u"b"_s}, 3)};
    QTest::addRow("bonne réponse non entière") << QList<QuestionLue>{question(u"Q"_s, {u"a"_s, u"b"_s}, 1.5)};
    QTest::addRow("une seule réponse") << QList<QuestionLue>{question(u"Q"_s, {u"a"_s}, 1)};
    // An answer made of blanks counts as empty, in keeping with the trimming done on writing.
    QTest::addRow("réponse vide") << QList<QuestionLue>{question(u"Q"_s, {u"a"_s, u"  "_s}, 1)};
    QTest::addRow("question sans texte") << QList<QuestionLue>{bonne, question(u" "_s, {u"a"_s, u"b"_s}, 1)};
}

void TestGift::refus()
{
    QFETCH(QList<QuestionLue>, questions);

    QString raison;
    QVERIFY(!ecrireGift(questions, raison));
    QVERIFY(!raison.isEmpty());
    // Where the check on saving a questionnaire also refuses these questions, the writer must give
    // the very same reason. Where that check has no objection, any non-empty reason will do.
    if (const QString refus = refusEnregistrement(questions); !refus.isEmpty())
        QCOMPARE(raison, refus);
}

void TestGift::allerRetour_data()
{
    QTest::addColumn<QList<QuestionLue>>("questions");

    // « \n » here is a backslash followed by a letter, not a line break. It must come back as
    // those two characters, so the writer has to double the backslash.
    QTest::addRow("caractères de GIFT partout") << QList<QuestionLue>{
        question(u"~=#{}:\\ \\n \\\\ {#1} {} ####"_s, {u"}{"_s, u"::nom::"_s, u"a->b"_s, u"\\"_s}, 2),
        question(u"::Q9:: texte"_s, {u"=%50%x"_s, u"~%100%y"_s, u"#z"_s}, 3)};
    // These beginnings are harmless once written: « ::Q1::[plain] » comes before the question and
    // a tab with « = » or « ~ » before an answer, so none of them opens a line as a comment or a
    // category.
    QTest::addRow("débuts qui veulent dire quelque chose") << QList<QuestionLue>{
        question(u"// pas un commentaire"_s, {u"// non plus"_s, u"$CATEGORY: rien"_s}, 1),
        question(u"$CATEGORY: une question"_s, {u"%50%"_s, u"%-5% de plus"_s, u"[markdown]*x*"_s}, 1),
        question(u"[html]<b>gras</b> &amp; &lt;"_s, {u"[plain]"_s, u"T"_s, u"FALSE"_s}, 3),
        question(u"[moodle]Oui ?"_s, {u"Vrai"_s, u"Faux"_s}, 2)};
    // The image marks must survive here, since the questions are written as [plain]. The last
    // question has ten answers, the most the reader accepts, with the right one at the very end.
    QTest::addRow("textes ordinaires, blancs et autres signes") << QList<QuestionLue>{
        question(u"  Le  cœur\tbat-il ?  "_s, {u" _____ "_s, u"@@PLUGINFILE@@/a.png"_s, u"![x](y)"_s, u"<img src=a>"_s}, 4),
        question(u"Dix réponses, la dernière juste."_s,
                 {u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s, u"6"_s, u"7"_s, u"8"_s, u"9"_s, u"10 €"_s}, 10)};
}

void TestGift::allerRetour()
{
    QFETCH(QList<QuestionLue>, questions);

    QString raison;
    const auto octets = ecrireGift(questions, raison);
    QVERIFY2(octets, qPrintable(raison));
    const Importation lue = lireGift(QString::fromUtf8(*octets));

    // The writer trims both ends of each text, so the expected questions are trimmed likewise;
    // blanks inside a text must return untouched.
    QList<QuestionLue> attendues = questions;
    for (QuestionLue &q : attendues) {
        q.texte = q.texte.trimmed();
        for (QString &reponse : q.reponses)
            reponse = reponse.trimmed();
    }
    QCOMPARE(decrire(lue.questions), decrire(attendues));
    QVERIFY(lue.questions == attendues);
    // An empty report shows that nothing the writer produced was taken for a credit, an image or
    // an unsupported kind of question.
    QCOMPARE(lignesRapport(lue), QStringList());
}

// The tests handle strings alone, so a core application without a display is enough. The moc
// output is included below because the Q_OBJECT class is defined in this source and not in a
// header.
QTEST_GUILESS_MAIN(TestGift)
#include "test_gift.moc"
