€create procedure p(in a int) deterministic begin case a when 1 then select `a` # c
€; end case; end;
