// The text of the jet::Error a step of a test throws; empty when it throws
// none.
//
//   EXPECT_EQ(ErrorOf([&] { database.Execute(insert); }), QString());
#pragma once

#include <QString>

#include <functional>

QString ErrorOf(const std::function<void()>& step);
