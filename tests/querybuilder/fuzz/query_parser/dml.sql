INSERT INTO t (a, b) VALUES (1, 'it''s');
UPDATE t x SET x.a = a + 1 WHERE b LIKE 'a%'