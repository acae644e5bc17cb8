/*
 * Builds an exception from its message, keeping a UTF-8 copy beside it.
 */
#include "rtl/Exceptions.h"

Exception::Exception(const QString &message) : message_(message), utf8_(message.toStdString()) {}
