 create function f() returns int as $$ begin select a::int[], case when b then 1 end; end; $$ language plpgsql;
