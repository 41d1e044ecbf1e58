#pragma once
// How coroutines are written here. g++ 12 mis-compiles a few forms around co_await (a temporary
// destroyed twice or too early, a branch resumed with the wrong values); the code compiles cleanly
// and fails at run time. These rules keep to the forms it gets right. scripts/check-coro finds the
// breaches a pattern can match; a call site needs no comment, or at most `// see utils/coro.h`.
//
// 1. No co_await inside ?:, && or ||: await into a local first, then decide.
//        bad:   const bool ok = ready && co_await probe();
//        good:  const bool probed = co_await probe();
//               const bool ok = ready && probed;
//
// 2. No lambda, brace list or other temporary built inside a co_await expression: name it first.
//        bad:   co_await db->execute(sql, {guid, name});
//        good:  const QVariantList values{guid, name};
//               co_await db->execute(sql, values);
//
// 3. A range-for whose loop suspends walks a local, never a temporary or a co_await result.
//        bad:   for (const SqlRow &row : co_await db->query(sql)) co_await use(row);
//        good:  const SqlRows rows = co_await db->query(sql);
//               for (const SqlRow &row : rows) co_await use(row);
//
// 4. Braced JSON literals are built in plain functions (a named local at most), never inside a
//    co_await or co_return statement.
//        bad:   co_return Json{{"email", email}};
//        good:  Json loginBody(const QString &email) { return Json{{"email", email}}; }
//               co_return loginBody(email);
//
// 5. co_return of a member (or anything the coroutine does not own) copies it by name: the task's
//    promise moves from any non-const lvalue it is given, so `co_return m_db;` empties m_db.
//        bad:   co_return m_db;
//        good:  co_return std::shared_ptr(m_db);
//
// Coroutine parameters are taken by value: a reference does not outlive the first suspension.
