/*
 * Shows a modal dialog that collects what is needed to settle a protocol: the internal user, the
 * outside responsible person, and the delivery date and time. natureza 1 is the outgoing case,
 * which swaps the labels and the order of the two person fields. Fields are prefilled from the
 * in/out parameters, or from the connection's clock and current user. OnCloseQuery checks each
 * field and keeps the parsed values in locals. The caller's variables are written only after
 * ShowModal returns mrOk, and any other result answers false and leaves them unchanged.
 */
#include "mVoxSDadosBaixa_U.h"

#include <QDate>
#include <QTime>

#include "nDMConexao_U.h"
#include "nDMSQLDataSet_U.h"
#include "nException_U.h"
#include "nFrmDlgScrollBox_U.h"
#include "nSQLFuncoes_U.h"

namespace {

// USUARIOEXT holds at most this many characters.
constexpr int kTamanhoResponsavel = 50;

QTime LerHora(const QString &texto) {
  const QString limpo = texto.trimmed();
  // "H" takes one or two digits: " 9:05 " gives 09:05, "09:05:30" fails the first format and
  // passes the second, and "9h05" stays invalid.
  QTime hora = QTime::fromString(limpo, QStringLiteral("H:mm"));
  if (!hora.isValid()) hora = QTime::fromString(limpo, QStringLiteral("H:mm:ss"));
  return hora;
}

bool UsuarioCadastrado(int codigo) {
  // Codes of 0 or below are answered false without querying USUARIO.
  return codigo > 0 && nDMSQLDataSet()->PegarTemRegistro(QStringLiteral("USUARIO"), QStringLiteral("CODIGOUSUARIO"),
                                                         QStringLiteral("CODIGOUSUARIO = ") + ValorParaSQL(codigo));
}

}  // namespace

bool PegarDadosBaixa(int natureza, QString &usuarioExt, int &codigoUsuarioInt, QDateTime &dataHoraEntrega, int empresa,
                     int estab) {
  const bool saida = natureza == 1;
  TnFrmDlgScrollBox dlg(QStringLiteral("Baixa do Protocolo - Empresa %1, Filial %2").arg(empresa).arg(estab), 470, 230);

  // The one who hands the documents over comes first.
  auto criarUsuario = [&] {
    return dlg.CriarControlsFraFields(saida ? QStringLiteral("Usuário Entrega") : QStringLiteral("Usuário Recebimento"),
                                      TnTipoFraControle::Inteiro, 6, QStringLiteral("CODIGOUSUARIO"),
                                      saida ? QStringLiteral("Informe o usuário que entregou os documentos")
                                            : QStringLiteral("Informe o usuário que recebeu os documentos"));
  };
  auto criarResponsavel = [&] {
    return dlg.CriarControlsFraFields(
        saida ? QStringLiteral("Responsável Recebimento") : QStringLiteral("Responsável Entrega"),
        TnTipoFraControle::Texto, kTamanhoResponsavel, QString(),
        saida ? QStringLiteral("Informe quem recebeu os documentos")
              : QStringLiteral("Informe quem entregou os documentos"));
  };
  TnFraControle *usuario = nullptr;
  TnFraControle *responsavel = nullptr;
  // The one handing over the documents comes first: the internal user when outgoing, the outside
  // person when incoming.
  if (saida) {
    usuario = criarUsuario();
    responsavel = criarResponsavel();
  } else {
    responsavel = criarResponsavel();
    usuario = criarUsuario();
  }
  TnFraControle *data = dlg.CriarControlsFraFields(QStringLiteral("Data Entrega"), TnTipoFraControle::Data, 10,
                                                   QString(), QStringLiteral("Informe a data da entrega (dd/mm/aaaa)"));
  TnFraControle *hora = dlg.CriarControlsFraFields(QStringLiteral("Hora Entrega"), TnTipoFraControle::Texto, 8,
                                                   QString(), QStringLiteral("Informe a hora da entrega (hh:mm)"));
  dlg.AlinharControls();

  // An invalid incoming date and time falls back to the connection's current moment for both the
  // date and hour fields.
  const QDateTime inicial = dataHoraEntrega.isValid() ? dataHoraEntrega : nDMConexao()->Now();
  // A code of 0 or below is replaced by the connected user's code.
  usuario->SetAsInteger(codigoUsuarioInt > 0 ? codigoUsuarioInt : nDMConexao()->CodigoUsuario());
  responsavel->SetAsString(usuarioExt);
  data->SetAsDate(inicial.date());
  // Only hours and minutes are shown, so any seconds in the initial time are dropped.
  hora->SetAsString(inicial.time().toString(QStringLiteral("HH:mm")));

  QString pessoaLida;
  int usuarioLido = 0;
  QDateTime momentoLido;
  dlg.OnCloseQuery = [&](TnFrmDlg &sender, bool &) {
    // Only an OK close is checked; any other result closes without validation.
    if (sender.ModalResult() != mrOk) return;
    const QString pessoa = responsavel->GetAsString().trimmed();
    if (pessoa.isEmpty())
      dlg.Recusar(responsavel, saida ? QStringLiteral("Informe o responsável pelo recebimento.")
                                     : QStringLiteral("Informe o responsável pela entrega."));
    // The limit is checked after trimming, matching what is stored.
    if (pessoa.size() > kTamanhoResponsavel)
      dlg.Recusar(responsavel,
                  QStringLiteral("O responsável deve ter no máximo %1 caracteres.").arg(kTamanhoResponsavel));
    const int codigo = usuario->GetAsInteger();
    if (codigo <= 0)
      dlg.Recusar(usuario, saida ? QStringLiteral("Informe o usuário que entregou os documentos.")
                                 : QStringLiteral("Informe o usuário que recebeu os documentos."));
    if (!UsuarioCadastrado(codigo)) dlg.Recusar(usuario, QStringLiteral("Usuário não cadastrado."));
    const QDate dia = data->GetAsDate();
    if (!dia.isValid()) dlg.Recusar(data, QStringLiteral("Data de entrega inválida."));
    const QTime instante = LerHora(hora->GetAsString());
    if (!instante.isValid()) dlg.Recusar(hora, QStringLiteral("Hora de entrega inválida."));
    pessoaLida = pessoa;
    usuarioLido = codigo;
    // The date and parsed time are joined here; the outputs are assigned only after ShowModal
    // confirms.
    momentoLido = QDateTime(dia, instante);
  };

  if (dlg.ShowModal() != mrOk) return false;
  usuarioExt = pessoaLida;
  codigoUsuarioInt = usuarioLido;
  dataHoraEntrega = momentoLido;
  return true;
}
