// The box consultations and the document consultation on an archive of their
// own (mVoxArquivoTeste_U.h): what each lists for its parameters, the texts
// of the envelope list, the details following the selection without reading
// again, and the frame's layout.
#include <QDate>

#include "mVoxArquivoTeste_U.h"
#include "mVoxDPConsultaDocumento_U.h"
#include "mVoxDPConsultaDocumentosCaixa_U.h"
#include "mVoxDPConsultaProtocoloLocalCaixas_U.h"
#include "mVoxFraInformacoesDocEmp_U.h"
#include "mVoxPkTeste_U.h"
#include "nDBGrid_U.h"
#include "nEditorCampo_U.h"
#include "nFrmPowerParam_U.h"
#include "nParamsSalvosTeste_U.h"
#include "npqParamItem_U.h"

namespace {

// Shared base of the box fixtures: it loads the sample archive before every test and offers
// helpers to create a process by class name, run it with some parameters, and read a dataset's
// rows without moving its current row.
class ConsultaCaixasTeste : public TmVoxCadastroTeste {
 protected:
  void SetUp() override {
    TmVoxCadastroTeste::SetUp();
    // Called after the base SetUp, so the archive goes into the database the base has just
    // prepared, and every test starts from the same boxes, envelopes and documents.
    InserirArquivoTeste();
  }

  // A wrong class name, or a process of another class, gives nullptr. EXPECT_NE only records the
  // failure and attaches the name, because an ASSERT cannot be used in a function that returns a
  // value. The callers therefore ASSERT on the pointer themselves.
  template <class T>
  static T *Novo(const QString &classe) {
    T *processo = dynamic_cast<T *>(CriarDM(classe));
    EXPECT_NE(processo, nullptr) << classe.toStdString();
    return processo;
  }
  // A run with the parameters given (the others blank); the error, or "".
  static QString Rodar(TnDMPower *processo, const QMap<QString, QString> &valores) {
    // Only the keys given are set. A value set by an earlier call in the same test stays in place,
    // so later calls pass an empty value to clear an earlier selection.
    for (auto it = valores.begin(); it != valores.end(); ++it)
      processo->npqPowerParam().Param(it.key())->SetAsString(it.value());
    // The run is wrapped in a lambda so that ErroDe receives what ExecutarProcesso raises. A
    // refused run then becomes text the tests can compare, and the test is not ended.
    return ErroDe([&] { processo->ExecutarProcesso(); });
  }
  // The rows of the dataset's current view (its master's range) as the
  // grid shows them, "text|text|…"; the current row stays current, so a
  // detail's own details are not moved.
  static QStringList Vistas(TnClientDataSet &dados, const QStringList &campos) {
    // The walk uses a cloned cursor, which moves over the same records with its own position.
    // First and Next here therefore never move the original dataset or the details chained to it.
    TnClientDataSet cursor;
    cursor.CloneCursor(&dados);
    QStringList linhas;
    for (cursor.First(); !cursor.Eof(); cursor.Next()) {
      QStringList valores;
      // DisplayText gives values as the grid formats them, for example the date "10/02/2026", so
      // expectations are written as the user sees them.
      for (const QString &campo : campos) valores << cursor.FieldByName(campo)->DisplayText();
      linhas << valores.join(u'|');
    }
    return linhas;
  }

  // Every run starts from blank parameters, not from the last test's.
  TnParamsSalvosTeste FParams;
};

// ---- Documents per box ----

class DocumentosCaixaTeste : public ConsultaCaixasTeste {
 protected:
  // SetUp returns void, so ASSERT_NE can stop the test here before any use of a null FConsulta.
  void SetUp() override {
    ConsultaCaixasTeste::SetUp();
    FConsulta = Novo<TmVoxDPConsultaDocumentosCaixa>(QStringLiteral("TmVoxDPConsultaDocumentosCaixa"));
    ASSERT_NE(FConsulta, nullptr);
  }
  // The result is either one element holding the error message or the "box|envelope" rows. A
  // single comparison therefore checks both outcomes, because an error text never equals a list
  // such as "10|1".
  QStringList Envelopes(const QMap<QString, QString> &valores = {}) {
    const QString erro = Rodar(FConsulta, valores);
    if (!erro.isEmpty()) return {erro};
    return Linhas(FConsulta->nClientDataSet(), {"CODIGOCAIXA", "CODIGOENVELOPE"});
  }
  TmVoxDPConsultaDocumentosCaixa *FConsulta = nullptr;
};

TEST_F(DocumentosCaixaTeste, WithoutParametersEveryEnvelopeHoldingAFiledDocumentIsListedInOrder) {
  // Box 1 of the sample and box 12 have envelopes with nothing filed.
  EXPECT_EQ(Envelopes(), (QStringList{"10|1", "10|2", "11|1"}));
  // An empty Filtro means that, with no parameter given, no where clause is built at all.
  EXPECT_EQ(FConsulta->Filtro(), QString());
}

TEST_F(DocumentosCaixaTeste, EachSelectionNarrowsTheListAndTheirCombinationRunsOnBothEngines) {
  // Each step sets only its own key. The next step clears the previous one with an empty value,
  // because Rodar leaves earlier values in place. "1-9" is a range and "11;12" a list.
  EXPECT_EQ(Envelopes({{"pCodigoEmpresa", "2"}}), QStringList{"11|1"});
  EXPECT_EQ(Envelopes({{"pCodigoEmpresa", "1-9"}, {"pCodigoEstab", "2"}}), (QStringList{"10|1", "10|2"}));
  EXPECT_EQ(Envelopes({{"pCodigoEmpresa", ""}, {"pCodigoEstab", ""}, {"pCodigoCaixaPro", "11;12"}}),
            QStringList{"11|1"});
  // Document 101 is filed in envelope 1 of box 10, so a document code lists the one envelope that
  // holds it.
  EXPECT_EQ(Envelopes({{"pCodigoCaixaPro", ""}, {"pCodigoDocEmp", "101"}}), QStringList{"10|1"});
  EXPECT_EQ(Envelopes({{"pCodigoDocEmp", ""}, {"pCodigoTipoDcto", "1"}}), (QStringList{"10|1", "10|2"}));
  // Every condition at once.
  EXPECT_EQ(Envelopes({{"pCodigoEmpresa", "7"},
                       {"pCodigoEstab", "2"},
                       {"pCompetInicial", "01/01/2026"},
                       {"pCompetFinal", "01/01/2026"},
                       {"pCodigoCaixaPro", "10"},
                       {"pCodigoDocEmp", "100-102"},
                       {"pCodigoTipoDcto", "1;2"},
                       {"pCodigoLocal", "3"}}),
            (QStringList{"10|1", "10|2"}));
}

TEST_F(DocumentosCaixaTeste, OnlyALocationGivesAWhereClauseOfThatConditionAlone) {
  // The location is the only condition, so the filter is that single condition inside parentheses
  // after " where ".
  EXPECT_EQ(Envelopes({{"pCodigoLocal", "3"}}), (QStringList{"10|1", "10|2"}));
  EXPECT_EQ(FConsulta->Filtro(), QStringLiteral(" where (C.CODIGOLOCAL = 3)"));
  // A location that does not read is no condition.
  EXPECT_EQ(Envelopes({{"pCodigoLocal", "x"}}).size(), 3);
}

// No location has a code beyond the column's range: such a code lists
// nothing, on either engine, instead of refusing the run.
TEST_F(DocumentosCaixaTeste, ALocationAboveTheColumnsRangeListsNothing) {
  // 40000 lies beyond the signed 16-bit maximum of 32767. 32768 and -32769 are one step past
  // either end of that range, and 99999999999 is beyond 32 bits as well. Each of them lists
  // nothing instead of failing.
  EXPECT_EQ(Envelopes({{"pCodigoLocal", "40000"}}), QStringList());
  // The out-of-range code goes into the filter unchanged. The empty list comes from no location
  // matching, not from the condition being dropped.
  EXPECT_EQ(FConsulta->Filtro(), QStringLiteral(" where (C.CODIGOLOCAL = 40000)"));
  EXPECT_EQ(Envelopes({{"pCodigoLocal", "32768"}}), QStringList());
  EXPECT_EQ(Envelopes({{"pCodigoLocal", "-32769"}}), QStringList());
  EXPECT_EQ(Envelopes({{"pCodigoLocal", "99999999999"}}), QStringList());
  // The document detail is emptied as well, so no rows from an earlier run stay behind after an
  // empty list.
  EXPECT_TRUE(FConsulta->cdsDocumentos().IsEmpty());
  // A valid location afterwards lists again, which shows that the out-of-range runs left the
  // process usable.
  EXPECT_EQ(Envelopes({{"pCodigoLocal", "3"}}), (QStringList{"10|1", "10|2"}));
}

TEST_F(DocumentosCaixaTeste, ThePeriodNeedsTheInitialCompetenceAndRunsToTheEndOfTheFinalOne) {
  // Only the final competence: no period at all.
  EXPECT_EQ(Envelopes({{"pCompetFinal", "01/01/2020"}}).size(), 3);
  // Only the initial one: from it on.
  EXPECT_EQ(Envelopes({{"pCompetFinal", ""}, {"pCompetInicial", "01/07/2026"}}), QStringList{"11|1"});
  // Both: box 10 starts in the final month itself.
  EXPECT_EQ(Envelopes({{"pCompetInicial", "01/12/2025"}, {"pCompetFinal", "01/01/2026"}}),
            (QStringList{"10|1", "10|2"}));
  // From 01/02 to the end of June excludes box 10, which starts 01/01/2026, and box 11, which
  // starts 01/07/2026. The period therefore tests the box's initial competence, and nothing is
  // listed.
  EXPECT_EQ(Envelopes({{"pCompetInicial", "01/02/2026"}, {"pCompetFinal", "01/06/2026"}}), QStringList());
}

TEST_F(DocumentosCaixaTeste, ASelectionThatDoesNotReadIsRefusedInPortugueseAndNothingIsListed) {
  // Text that does not read as codes is refused. The list is then only the message, and "inválid"
  // matches both "inválido" and "inválida".
  const QStringList resultado = Envelopes({{"pCodigoCaixaPro", "10) or (1=1"}});
  ASSERT_EQ(resultado.size(), 1);
  EXPECT_TRUE(resultado.first().contains(QStringLiteral("inválid"))) << resultado.first().toStdString();
}

TEST_F(DocumentosCaixaTeste, TheEnvelopeTextsShowPaddedCodesNamesAndThePeriod) {
  ASSERT_EQ(Envelopes().size(), 3);
  const QStringList campos{"Empresa", "Estab", "Envelope", "LocalCaixa", "Periodo"};
  // Codes are padded: the company to 4 digits, the establishment and the location to 3, each
  // joined to its name with " - ". The period is "initial a final", or only the initial competence
  // for box 11, which has no final one.
  EXPECT_EQ(Linhas(FConsulta->nClientDataSet(), campos),
            (QStringList{
                "0007 - Ótica Visão Clara Ltda|002 - Visão Centro|Guias do semestre|003 - Arquivo Morto - "
                "Galpão|01/01/2026 a 01/06/2026",
                "0007 - Ótica Visão Clara Ltda|002 - Visão Centro|Folha do semestre|003 - Arquivo Morto - "
                "Galpão|01/01/2026 a 01/06/2026",
                "0002 - Padaria Pão Quente Ltda|001 - Pão Quente Augusta|Extratos|001 - Arquivo - Sala 3, Estante "
                "A|01/07/2026",
            }));
}

TEST_F(DocumentosCaixaTeste, ANameLongerThanTheTextIsCutNotRefused) {
  // The name is set to 80 letters. The expected text is "0007 - " (7 characters) plus 43 letters,
  // 50 characters in all, so the name is cut to fit instead of making the run fail.
  ExecutarSQLDireto(QStringLiteral("update EMPRESA set NOMEEMPRESA = :n where CODIGOEMPRESA = 7"), {QString(80, u'Á')});
  ASSERT_EQ(Envelopes({{"pCodigoEmpresa", "7"}}).size(), 2);
  FConsulta->nClientDataSet().First();
  EXPECT_EQ(FConsulta->nClientDataSet().FieldByName(QStringLiteral("Empresa"))->AsString(),
            QStringLiteral("0007 - ") + QString(43, u'Á'));
}

TEST_F(DocumentosCaixaTeste, TheDetailsFollowTheSelectionWithoutReadingAgain) {
  // The three source tables are then emptied directly. Every detail checked below must therefore
  // come from what the run loaded, and moving a master row only re-filters the loaded detail
  // datasets.
  ASSERT_EQ(Envelopes().size(), 3);
  // Whatever the database holds now, the loaded lists answer.
  for (const char *tabela : {"PROTOCOLOITEM", "PROTOCOLODOCMOVIMENTO", "PROTOCOLODOCARQUIVO"})
    ExecutarSQLDireto(QStringLiteral("delete from ") + QLatin1String(tabela));

  TnClientDataSet &envelopes = FConsulta->nClientDataSet();
  TnClientDataSet &docs = FConsulta->cdsDocumentos();
  // Locate makes box 10, envelope 1 current. The chained documents then show only that envelope's
  // documents, 100 and 101.
  ASSERT_TRUE(envelopes.Locate(QStringLiteral("CODIGOCAIXA;CODIGOENVELOPE"), QVariantList{10, 1}));
  EXPECT_EQ(Vistas(docs, {"CODIGODOCEMP", "DataLancamento", "Descricao"}),
            (QStringList{"100|10/02/2026|Guia DARF 01/2026", "101|11/02/2026|Folha 01/2026"}));
  // Document 100 is made current so the movement and protocol details show its rows. Vistas itself
  // never moves it.
  docs.First();
  EXPECT_EQ(Vistas(FConsulta->cdsMovimentacao(), {"Seq", "Observacao", "TipoLocal", "Responsavel"}),
            (QStringList{"1|Recebida do cliente|Interno|1", "2|Levada ao contador|Externo|2"}));
  EXPECT_EQ(
      Vistas(FConsulta->cdsProtocolo(), {"CodigoProtocolo", "DataProtocolo", "Observacao", "FormaEntrega", "Natureza"}),
      (QStringList{"50|09/02/2026|Entrada de guias|Entregue em Mãoos|Entrada",
                   "51|04/08/2026|Devolução|Retirado|Saída"}));
  docs.Next();  // 101: neither moved nor carried
  EXPECT_TRUE(FConsulta->cdsMovimentacao().IsEmpty());
  EXPECT_TRUE(FConsulta->cdsProtocolo().IsEmpty());

  // Moving the envelope changes the document shown (102), and the movement detail follows the new
  // current document without any call on docs.
  envelopes.Next();  // box 10, envelope 2
  EXPECT_EQ(Vistas(docs, {"CODIGODOCEMP"}), QStringList{"102"});
  EXPECT_EQ(Vistas(FConsulta->cdsMovimentacao(), {"Observacao"}), QStringList{"Recebida"});
  envelopes.Next();  // box 11: the document not filed never shows
  EXPECT_EQ(Vistas(docs, {"CODIGODOCEMP"}), QStringList{"103"});
  EXPECT_TRUE(FConsulta->cdsMovimentacao().IsEmpty());
  EXPECT_EQ(Vistas(FConsulta->cdsProtocolo(), {"CodigoProtocolo"}), QStringList{"51"});
}

TEST_F(DocumentosCaixaTeste, ARunAgainReplacesTheListsAndAFailedRunLeavesNoProgress) {
  ASSERT_EQ(Envelopes().size(), 3);
  EXPECT_EQ(Envelopes({{"pCodigoEmpresa", "2"}}), QStringList{"11|1"});
  // Unchained, the detail tables hold only the listed envelope's rows.
  FConsulta->cdsDocumentos().SetMasterSource(nullptr, QString(), QString());
  EXPECT_EQ(Linhas(FConsulta->cdsDocumentos(), {"CODIGODOCEMP"}), QStringList{"103"});
  FConsulta->cdsMovimentacao().SetMasterSource(nullptr, QString(), QString());
  // The movements are empty as a whole table because document 103 has none.
  EXPECT_TRUE(FConsulta->cdsMovimentacao().IsEmpty());

  // Dropping a table the run reads makes the next run fail. Afterwards Progresso is nullptr, so a
  // failed run leaves no progress behind.
  ExecutarSQLDireto(QStringLiteral("drop table PROTOCOLOITEM"));
  EXPECT_FALSE(Rodar(FConsulta, {}).isEmpty());
  EXPECT_EQ(FConsulta->Progresso(), nullptr);
}

TEST_F(DocumentosCaixaTeste, TheScreenPutsTheListBesideTheFrameAndTheFrameFollowsIt) {
  // CriarForm builds the screen. The list is docked to the left at width 200, and the frame sits
  // in the same panel as the list, captioned "Documentos por Caixa".
  TnFrmVisual *form = FConsulta->CriarForm();
  ASSERT_NE(form, nullptr);
  TmVoxFraInformacoesDocEmp *frame = FConsulta->FraDescr();
  ASSERT_NE(frame, nullptr);
  TnDBGridEh *lista = FConsulta->nDBGrid();
  ASSERT_NE(lista, nullptr);
  EXPECT_EQ(lista->Align(), TnAlinhamento::alLeft);
  EXPECT_EQ(lista->Width(), 200);
  EXPECT_EQ(frame->Pai(), static_cast<TnPainel *>(lista->parent()));
  EXPECT_EQ(static_cast<TnPainel *>(lista->parent())->Caption(), QStringLiteral("Documentos por Caixa"));
  // No pending change and a read-only list: the screen only shows data.
  EXPECT_FALSE(FConsulta->TemAlteracao());
  EXPECT_TRUE(lista->ReadOnly());

  ASSERT_TRUE(Rodar(FConsulta, {}).isEmpty());
  // After the run, the frame shows the first envelope, box 10, envelope 1, with its two documents.
  EXPECT_EQ(frame->nDBEditEmp->Text(), QStringLiteral("0007 - Ótica Visão Clara Ltda"));
  EXPECT_EQ(frame->nDBEditPer->Text(), QStringLiteral("01/01/2026 a 01/06/2026"));
  EXPECT_TRUE(frame->nDBEditLoc->ReadOnly());
  EXPECT_EQ(frame->nDBGridDocs->DataSet()->RecordCount(), 2);
  // Clicking cell (2, 0) selects the third envelope, box 11. The frame follows it: envelope
  // "Extratos" and one protocol row.
  ASSERT_TRUE(lista->ClicarCelula(2, 0));
  EXPECT_EQ(frame->nDBEditEnv->Text(), QStringLiteral("Extratos"));
  EXPECT_EQ(frame->nDBGridProt->DataSet()->RecordCount(), 1);

  // A title click orders that grid's table by the column.
  TnDBGridEh *docs = frame->nDBGridDocs;
  // The title click goes through the process's handler, which sets the grid's dataset
  // IndexFieldNames to the clicked column's field.
  FConsulta->nDBGridTitleClick(*docs, docs->Columns()[docs->IndiceColuna(QStringLiteral("Descricao"))]);
  EXPECT_EQ(FConsulta->cdsDocumentos().IndexFieldNames(), QStringLiteral("Descricao"));
}

TEST(TmVoxFraInformacoesDocEmp, TheLowerPanelsShareWhatTheTopPanelLeaves) {
  TmVoxFraInformacoesDocEmp frame;
  EXPECT_EQ(frame.nPanelDocs->Height(), 117);  // the design size, 456
  // The cases fit 105 pixels kept above, with the rest split in three, rounded down and never
  // below zero. 456 gives (456-105)/3 = 117, 110 gives 5/3 = 1, 106 gives 0, and 40 and 0 clamp to
  // 0.
  for (const auto &[altura, cada] : {std::pair{456, 117}, {106, 0}, {110, 1}, {40, 0}, {0, 0}}) {
    frame.SetHeight(altura);
    frame.FrameResize();
    EXPECT_EQ(frame.nPanelDocs->Height(), cada) << altura;
    EXPECT_EQ(frame.nPanelProt->Height(), cada) << altura;
    EXPECT_EQ(frame.nPanelMovs->Height(), cada) << altura;
  }
}

// ---- Box locations ----

class LocalCaixasTeste : public ConsultaCaixasTeste {
 protected:
  void SetUp() override {
    ConsultaCaixasTeste::SetUp();
    FConsulta = Novo<TmVoxDPConsultaProtocoloLocalCaixas>(QStringLiteral("TmVoxDPConsultaProtocoloLocalCaixas"));
    ASSERT_NE(FConsulta, nullptr);
  }
  // Only the box code column is read, so one list compares which boxes came back.
  QStringList Caixas(const QMap<QString, QString> &valores = {}) {
    const QString erro = Rodar(FConsulta, valores);
    if (!erro.isEmpty()) return {erro};
    return Linhas(FConsulta->nClientDataSet(), {"CodigoCaixa"});
  }
  TmVoxDPConsultaProtocoloLocalCaixas *FConsulta = nullptr;
};

TEST_F(LocalCaixasTeste, WithoutParametersEveryBoxIsListedWithItsData) {
  // Every box is listed, including 1 and 12, which hold no filed document, and the loaded SQL has
  // no where clause.
  EXPECT_EQ(Caixas(), (QStringList{"1", "10", "11", "12"}));
  EXPECT_FALSE(FConsulta->SQLCarregado().contains(QStringLiteral(" where ")));
  // The third row is box 11: company 2, establishment 1, location 1, initial competence
  // 01/07/2026. Its final competence is empty, so the row ends in "|".
  EXPECT_EQ(Linhas(FConsulta->nClientDataSet(),
                   {"CODIGOEMPRESA", "CODIGOESTAB", "CodigoLocal", "CodigoCaixa", "CompetInicial", "CompetFinal"})
                .at(2),
            QStringLiteral("2|1|1|11|01/07/2026|"));
  EXPECT_EQ(FConsulta->nClientDataSet().FieldByName(QStringLiteral("CompetInicial"))->DisplayLabel(),
            QStringLiteral("Competência Inicial"));
}

TEST_F(LocalCaixasTeste, EachSelectionNarrowsTheList) {
  EXPECT_EQ(Caixas({{"pCodigoLocal", "3"}}), QStringList{"10"});
  // In this consultation the condition has a second pair of parentheses inside the where, unlike "
  // where (C.CODIGOLOCAL = 3)" in the documents per box.
  EXPECT_TRUE(FConsulta->SQLCarregado().contains(QStringLiteral(" where ((C.CODIGOLOCAL = 3))")));
  EXPECT_EQ(Caixas({{"pCodigoLocal", ""}, {"pCodigoEmpresa", "2"}}), (QStringList{"1", "11", "12"}));
  EXPECT_EQ(Caixas({{"pCodigoEstab", "2"}}), QStringList{"12"});
  // "1;11-12" combines a single code and a range in one selection.
  EXPECT_EQ(Caixas({{"pCodigoEmpresa", ""}, {"pCodigoEstab", ""}, {"pCodigoCaixaPro", "1;11-12"}}),
            (QStringList{"1", "11", "12"}));
  const QStringList recusa = Caixas({{"pCodigoCaixaPro", "1 or 1=1"}});
  ASSERT_EQ(recusa.size(), 1);
  EXPECT_TRUE(recusa.first().contains(QStringLiteral("inválid")));
}

TEST_F(LocalCaixasTeste, APeriodListsTheBoxesWhoseCompetencesLieWithinIt) {
  // Box 1 runs to 31/12/2026, box 10 to 01/06/2026: only box 10 ends inside.
  EXPECT_EQ(Caixas({{"pDataInicial", "01/01/2026"}, {"pDataFinal", "30/06/2026"}}), QStringList{"10"});
  // Box 11 has no final competence: never inside a closed period.
  EXPECT_EQ(Caixas({{"pDataInicial", "01/01/2026"}, {"pDataFinal", "31/12/2026"}}), (QStringList{"1", "10"}));
  // Only the final date: every box ending by then.
  EXPECT_EQ(Caixas({{"pDataInicial", ""}, {"pDataFinal", "30/06/2026"}}), (QStringList{"10", "12"}));
  // Only the initial date: every box starting from then on.
  EXPECT_EQ(Caixas({{"pDataInicial", "01/06/2026"}, {"pDataFinal", ""}}), QStringList{"11"});
}

TEST_F(LocalCaixasTeste, ATypedDateThatIsNoDateIsRefusedInsteadOfListingEveryBox) {
  // 31/02/2026 is no calendar date. The run is refused with a message quoting the typed text,
  // instead of ignoring the date and listing every box, and the dataset is left with zero rows.
  const QStringList recusa = Caixas({{"pDataInicial", "31/02/2026"}, {"pDataFinal", ""}});
  ASSERT_EQ(recusa.size(), 1);
  EXPECT_TRUE(recusa.first().startsWith(QStringLiteral("'31/02/2026' não é uma data válida para "))) << recusa.first().toStdString();
  EXPECT_EQ(FConsulta->nClientDataSet().RecordCount(), 0);
}

// ---- Document consultation ----

TEST_F(ConsultaCaixasTeste, TheDocumentConsultationKeepsItsCriteriaAndListsNothing) {
  auto *consulta = Novo<TmVoxDPConsultaDocumento>(QStringLiteral("TmVoxDPConsultaDocumento"));
  ASSERT_NE(consulta, nullptr);
  EXPECT_EQ(consulta->npqPowerParam().Caption(), QStringLiteral("Consulta de Documentos"));
  // The two required parameters.
  EXPECT_FALSE(Rodar(consulta, {}).isEmpty());
  // The spaces around " 100-104 " are trimmed. "2" is read into TipoLocal as the integer 2, and
  // the other criteria are kept as typed.
  EXPECT_EQ(Rodar(consulta, {{"pCodigoDocumento", " 100-104 "},
                             {"pTipoLocal", "2"},
                             {"pCodigoEmpresa", "7"},
                             {"pCodigoEstab", "1;2"},
                             {"pCodigoDepartamento", "1"},
                             {"pCodigoTipoDcto", "1"},
                             {"pCodigoUsuario", "1-2"}}),
            QString());
  EXPECT_EQ(consulta->CodigoDocumento(), QStringLiteral("100-104"));
  EXPECT_EQ(consulta->TipoLocal(), 2);
  EXPECT_EQ(consulta->CodigoEmpresa(), QStringLiteral("7"));
  EXPECT_EQ(consulta->CodigoEstab(), QStringLiteral("1;2"));
  EXPECT_EQ(consulta->CodigoUsuario(), QStringLiteral("1-2"));
  // No dataset is opened and no field is defined: the run only stores its criteria.
  EXPECT_FALSE(consulta->nClientDataSet().Active());
  EXPECT_EQ(consulta->nClientDataSet().FieldCount(), 0);
  TnFrmVisual *form = consulta->CriarForm();
  ASSERT_NE(form, nullptr);
  // Executing from the parameter form also succeeds and still leaves the dataset closed.
  EXPECT_TRUE(static_cast<TnFrmPowerParam *>(form)->Executar());
  EXPECT_FALSE(consulta->nClientDataSet().Active());
}

TEST_F(ConsultaCaixasTeste, APlaceTypeThatIsNotANumberReadsAsBoth) {
  auto *consulta = Novo<TmVoxDPConsultaDocumento>(QStringLiteral("TmVoxDPConsultaDocumento"));
  ASSERT_NE(consulta, nullptr);
  consulta->npqPowerParam().Param(QStringLiteral("pCodigoDocumento"))->SetAsString(QStringLiteral("100"));
  consulta->npqPowerParam().Param(QStringLiteral("pTipoLocal"))->SetAsString(QStringLiteral("1"));
  ASSERT_EQ(ErroDe([&] { consulta->ExecutarProcesso(); }), QString());
  EXPECT_EQ(consulta->TipoLocal(), 1);
  // "Ambos" is not a number. ValidarDado alone reads the parameters again, without a run, and
  // TipoLocal becomes 0.
  consulta->npqPowerParam().Param(QStringLiteral("pTipoLocal"))->SetAsString(QStringLiteral("Ambos"));
  consulta->ValidarDado();
  EXPECT_EQ(consulta->TipoLocal(), 0);
}

}  // namespace
