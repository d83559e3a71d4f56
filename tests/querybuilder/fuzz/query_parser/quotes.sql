select /*+ hint */ "Mixed Case"."Id", q'[a'b]' from scott."Mixed Case" -- c
where rownum <= 3