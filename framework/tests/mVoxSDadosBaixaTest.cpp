/*
 * Drives PegarDadosBaixa through the scripted dialog of TnDialogosTeste. Each test queues one or
 * more rounds of field answers with ResponderCampos, optionally ending in a cancel. It then calls
 * the function through the fixture's Pegar and checks the labels offered, the texts shown and the
 * three values written back. A round the function refuses keeps the dialog open, and the next
 * queued round answers it. So the earlier answers carry into later rounds, and only the last
 * round's values are given back.
 */
#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>
#include <QTime>

#include "mVoxSDadosBaixa_U.h"
#include "nBancoTeste_U.h"
#include "nDialogosTeste_U.h"

namespace {

// The sample office has users 1 and 2; the clock reads 2026-12-01 09:30 and
// the session's user is 1.
class DadosBaixaTeste : public TnBancoTeste {
 protected:
  // Passes the fixture's three fields by reference, with company 2 and establishment 1. Every call
  // therefore reads and writes Pessoa, Usuario and Momento, and the caption checked later names
  // these two numbers.
  bool Pegar(int natureza) { return PegarDadosBaixa(natureza, Pessoa, Usuario, Momento, 2, 1); }
  // The labels of the dialog's fields as they were offered, in order.
  QStringList Campos() {
    // Only the first question of the script is read. With no question recorded, an empty list
    // comes back instead of reading past the end.
    const auto &perguntas = FDialogos.Roteiro().Perguntas();
    return perguntas.isEmpty() ? QStringList() : perguntas.first().Opcoes;
  }

  TnDialogosTeste FDialogos;
  QString Pessoa;
  int Usuario = 0;
  QDateTime Momento;
};

// Nature 1 puts the user field first. The typed person comes back with its surrounding spaces
// trimmed, and the date and time answers are joined into one moment.
TEST_F(DadosBaixaTeste, OutgoingProtocolAsksTheDeliveringUserFirstAndGivesTheTypedValues) {
  FDialogos->ResponderCampos({{"Usuário Entrega", "2"},
                              {"Responsável Recebimento", "  João da Silva "},
                              {"Data Entrega", "30/11/2026"},
                              {"Hora Entrega", "16:45"}});
  ASSERT_TRUE(Pegar(1));
  EXPECT_EQ(Campos(), (QStringList{"Usuário Entrega", "Responsável Recebimento", "Data Entrega", "Hora Entrega"}));
  EXPECT_EQ(Pessoa, QStringLiteral("João da Silva"));
  EXPECT_EQ(Usuario, 2);
  EXPECT_EQ(Momento, QDateTime(QDate(2026, 11, 30), QTime(16, 45)));
}

// Only the person is answered. The user 0 passed in opens on the session's user 1, the invalid
// moment opens on the clock's reading, and both come back unchanged.
TEST_F(DadosBaixaTeste, IncomingProtocolAsksTheDeliveringPersonFirstAndOpensOnTheSessionUserAndClock) {
  FDialogos->ResponderCampos({{"Responsável Entrega", "Ana"}});
  ASSERT_TRUE(Pegar(2));
  EXPECT_EQ(Campos(), (QStringList{"Responsável Entrega", "Usuário Recebimento", "Data Entrega", "Hora Entrega"}));
  EXPECT_EQ(Pessoa, QStringLiteral("Ana"));
  EXPECT_EQ(Usuario, 1);
  EXPECT_EQ(Momento, QDateTime(QDate(2026, 12, 1), QTime(9, 30)));
}

TEST_F(DadosBaixaTeste, TheDateIsTakenWithOrWithoutItsSlashes) {
  // Eight digits without slashes are read as day, month and year. Only the date is checked, since
  // the time comes from the clock.
  FDialogos->ResponderCampos({{"Responsável Recebimento", "Ana"}, {"Data Entrega", "10122026"}});
  ASSERT_TRUE(Pegar(1));
  EXPECT_EQ(Momento.date(), QDate(2026, 12, 10));
  // The person from the first call is passed back in, so this round needs only the date; one-digit
  // day and month are taken with slashes.
  FDialogos->ResponderCampos({{"Data Entrega", "9/1/2027"}});
  ASSERT_TRUE(Pegar(1));
  EXPECT_EQ(Momento.date(), QDate(2027, 1, 9));
}

TEST_F(DadosBaixaTeste, ValuesPassedInAreOfferedAgain) {
  Pessoa = QStringLiteral("Carlos");
  Usuario = 2;
  Momento = QDateTime(QDate(2026, 10, 5), QTime(8, 5, 40));
  FDialogos->ResponderCampos({});
  ASSERT_TRUE(Pegar(1));
  EXPECT_EQ(Pessoa, QStringLiteral("Carlos"));
  EXPECT_EQ(Usuario, 2);
  // The time field is offered as hours and minutes, so the forty seconds passed in are lost when
  // the unanswered field comes back.
  EXPECT_EQ(Momento, QDateTime(QDate(2026, 10, 5), QTime(8, 5)));
}

TEST_F(DadosBaixaTeste, CancelGivesFalseAndLeavesTheValuesAlone) {
  Pessoa = QStringLiteral("Carlos");
  // The answers typed before the cancel are dropped. The opening defaults (session user, clock)
  // are not written back either: the user stays 0 and the moment stays invalid.
  FDialogos->ResponderCampos({{"Responsável Recebimento", "Outro"}, {"Usuário Entrega", "2"}}, mrCancel);
  EXPECT_FALSE(Pegar(1));
  EXPECT_EQ(Pessoa, QStringLiteral("Carlos"));
  EXPECT_EQ(Usuario, 0);
  EXPECT_FALSE(Momento.isValid());
}

// Each refusal is shown and the dialog stays open for the next answer; only
// the last, valid one is given back.
TEST_F(DadosBaixaTeste, IncompleteOrInvalidAnswersKeepTheDialogOpenWithTheirReason) {
  // Makes the double answer the refusal messages and record them in Textos, so the seven queued
  // rounds can run in one call.
  FDialogos->SetAceitarMensagens(true);
  FDialogos->ResponderCampos({{"Responsável Recebimento", "   "}});
  // One character over the 50 allowed.
  FDialogos->ResponderCampos({{"Responsável Recebimento", QString(51, QLatin1Char('x'))}});
  FDialogos->ResponderCampos({{"Responsável Recebimento", "João"}, {"Usuário Entrega", ""}});
  // The sample office has only users 1 and 2.
  FDialogos->ResponderCampos({{"Usuário Entrega", "9"}});
  // An impossible calendar day refuses this round even though the user is now valid.
  FDialogos->ResponderCampos({{"Usuário Entrega", "2"}, {"Data Entrega", "31/02/2026"}});
  FDialogos->ResponderCampos({{"Data Entrega", "28/02/2026"}, {"Hora Entrega", "25:10"}});
  // A one-digit hour with seconds is accepted, so this time the moment keeps its seconds.
  FDialogos->ResponderCampos({{"Hora Entrega", "7:05:09"}});
  ASSERT_TRUE(Pegar(1));
  // The first text is the caption, built from empresa 2 and estab 1. One message follows per
  // refused round, in order.
  EXPECT_EQ(FDialogos->Textos().first(), QStringLiteral("Baixa do Protocolo - Empresa 2, Filial 1"));
  EXPECT_EQ(FDialogos->Textos().mid(1),
            (QStringList{"Informe o responsável pelo recebimento.", "O responsável deve ter no máximo 50 caracteres.",
                         "Informe o usuário que entregou os documentos.", "Usuário não cadastrado.",
                         "Data de entrega inválida.", "Hora de entrega inválida."}));
  EXPECT_EQ(Pessoa, QStringLiteral("João"));
  EXPECT_EQ(Usuario, 2);
  EXPECT_EQ(Momento, QDateTime(QDate(2026, 2, 28), QTime(7, 5, 9)));
}

}  // namespace
