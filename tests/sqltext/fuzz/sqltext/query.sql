01select a, f(b=>1.5), q'[it's]', n'x' /* c */ from s."T" left join u on t.id = u.id(+) -- d
where a in (select 1 from u) and :b || &c <> 1e-3 or ((select 1) union (select 2)) order by 1;
create table t (a number(5), b date);
/
