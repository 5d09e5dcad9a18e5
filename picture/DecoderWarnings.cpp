/*
 * Sets a flag on the innermost DecoderWarnings object of a thread when an image decoder logs a
 * warning there. One process-wide message handler does the listening, and thread-local pointers
 * lead it to the right object.
 */
#include "picture/DecoderWarnings.h"

#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstring>
#include <mutex>

namespace {

thread_local DecoderWarnings *listening = nullptr;
thread_local bool *seenFlag = nullptr;
QtMessageHandler previousHandler = nullptr;

void handler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (seenFlag && type != QtDebugMsg) {
        const char *category = context.category ? context.category : "";
        if (std::strncmp(category, "qt.gui.imageio", 14) == 0 || message.startsWith(QLatin1String("libpng")) ||
            message.contains(QLatin1String("JPEG")))
            *seenFlag = true;
    }
    if (previousHandler)
        previousHandler(type, context, message);
    else
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

} // namespace

DecoderWarnings::DecoderWarnings() : m_outer(listening)
{
    static std::once_flag installed;
    // Installed once and left in place; a second installation would make the handler its own
    // predecessor and recurse.
    std::call_once(installed, [] { previousHandler = qInstallMessageHandler(handler); });
    listening = this;
    seenFlag = &m_seen;
}

DecoderWarnings::~DecoderWarnings()
{
    // Hands listening back to the enclosing object, so nested objects must end in reverse order.
    listening = m_outer;
    seenFlag = m_outer ? &m_outer->m_seen : nullptr;
}
