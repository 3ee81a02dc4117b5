/*
 * Builds the framework's exceptions: Exception keeps the user's text both as a QString and as
 * UTF-8 bytes that what() returns, and the derived types only add what they carry.
 */
#include "nException_U.h"

// FWhat is built from FMessage, so FMessage must stay declared before FWhat.
Exception::Exception(QString message) : FMessage(std::move(message)), FWhat(FMessage.toUtf8()) {}
Exception::~Exception() = default;
const char *Exception::what() const noexcept { return FWhat.constData(); }

EAbort::EAbort() : Exception(QStringLiteral("Abort")) {}

EDatabaseError::EDatabaseError(QString message, QString statement, TnTipoErroBanco tipo, QString detalhe)
    : Exception(std::move(message)), FStatement(std::move(statement)), FTipo(tipo), FDetalhe(std::move(detalhe)) {}

void EDatabaseError::SetChaveEstrangeira(QString tabela, QStringList colunas, QString tabelaReferida) {
  FTabela = std::move(tabela);
  FColunas = std::move(colunas);
  FTabelaReferida = std::move(tabelaReferida);
}

EnField::EnField(TnField *field, QString message) : Exception(std::move(message)), FField(field) {}

EnParam::EnParam(TnpqParamItem *param, QString message) : Exception(std::move(message)), FParam(param) {}
