#pragma once

// Protocols written straight into PROTOCOLO for the tests of the processes
// that read them, every required column filled.

#include <QDate>
#include <QDateTime>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <chrono>
#include <functional>
#include <future>
#include <thread>

#include "nDMConexao_U.h"
#include "nException_U.h"
#include "nSQLFuncoes_U.h"

struct TnProtocoloTeste {
  qint64 Codigo = 0;
  int Empresa = 2;
  int Estab = 1;
  QDate Data;
  QString Tipo = QStringLiteral("2");
  QString Natureza = QStringLiteral("1");
  QString Forma = QStringLiteral("1");
  QString Cancelado = QStringLiteral("0");
  // The withdrawal stamps; null while open.
  QVariant Entrega{};
  QVariant Baixa{};
};

// The observation is "Protocolo <code>"; written by user 1 at a moment long
// past, by a process.
inline void InserirProtocoloTeste(const TnProtocoloTeste &p) {
  const bool baixado = !p.Baixa.isNull() || !p.Entrega.isNull();
  ExecutarSQLDireto(
      QStringLiteral("insert into PROTOCOLO (CODIGOPROTOCOLO, CODIGOEMPRESA, CODIGOESTAB, DATALCTOPRO, TIPOPRO, "
                     "OBSERVACAO, DATAHORACADASTRO, CODIGOUSUARIO, FORMAENTREGA, NATUREZAPRO, DATAHORAENTREGA, "
                     "USUARIOEXT, CODIGOUSUARIOINT, DATAHORABAIXA, CANCELADO, ORIGEMDADO) values (:c, :e, :s, :d, :t, "
                     ":o, :m, 1, :f, :n, :entrega, :ext, :int, :baixa, :x, 1)"),
      {p.Codigo, p.Empresa, p.Estab, p.Data, p.Tipo, QStringLiteral("Protocolo %1").arg(p.Codigo),
       QDateTime(QDate(2026, 1, 2), QTime(8, 0)), p.Forma, p.Natureza, p.Entrega,
       baixado ? QVariant(QStringLiteral("Carlos")) : QVariant(), baixado ? QVariant(1) : QVariant(), p.Baixa,
       p.Cancelado});
}

// What a save came to when another user's save held the protocol numbering
// as it started: the other save's number and error, and this save's error.
struct TnSalvamentoConcorrente {
  qint64 NumeroOutro = 0;
  QString ErroOutro;
  QString Erro;
};

// Runs `salvar` while another user's save, on a connection of its own,
// holds the protocol numbering: that save writes the protocol after the
// largest stored one (company 3, establishment 1) and commits a moment
// after `salvar` started, which has to wait for it.
inline TnSalvamentoConcorrente SalvarComOutroUsuarioNumerando(const std::function<QString()> &salvar) {
  const TnConfigConexao config = nDMConexao()->Config();
  TnSalvamentoConcorrente resultado;
  std::promise<void> travou;
  std::thread outro([&] {
    bool avisado = false;
    try {
      TnDMConexao conexao;
      conexao.Conectar(config);
      conexao.StartTransaction();
      conexao.TravarNumeracao(QStringLiteral("PROTOCOLO"));
      {
        QSqlQuery maior = conexao.Executar(QStringLiteral("select max(CODIGOPROTOCOLO) from PROTOCOLO"));
        resultado.NumeroOutro = (maior.next() ? maior.value(0).toLongLong() : 0) + 1;
      }
      conexao.Executar(QStringLiteral("insert into PROTOCOLO (CODIGOPROTOCOLO, CODIGOEMPRESA, CODIGOESTAB, "
                                      "DATALCTOPRO, TIPOPRO, CANCELADO) values (:n, 3, 1, '2026-12-01', '2', '0')"),
                       {resultado.NumeroOutro});
      travou.set_value();
      avisado = true;
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      conexao.Commit();
      conexao.Desconectar();
    } catch (const Exception &e) {
      resultado.ErroOutro = e.message();
      if (!avisado) travou.set_value();
    }
  });
  travou.get_future().wait();
  try {
    resultado.Erro = salvar();
  } catch (...) {
    outro.join();
    throw;
  }
  outro.join();
  return resultado;
}
